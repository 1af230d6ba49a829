# Sourced by scripts/run and scripts/bench-home: starts the testbed backend
# with a fresh signing key and certificate and one seeded account, and writes
# a configuration that pins that certificate.
#   start_testbed_backend STATE_FOLDER BACKEND_PROGRAM
# Sets backend_pid, base_url, website_url, email and password; the
# configuration is STATE_FOLDER/config.json. The caller ends the backend.

start_testbed_backend() {
  local state=$1 backend=$2
  openssl rand -hex 64 | tr -d '\n' >"$state/signing.key"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1" \
    -keyout "$state/tls.key" -out "$state/tls.crt" 2>/dev/null
  local pin
  pin=$(openssl x509 -in "$state/tls.crt" -outform der | sha256sum | cut -d' ' -f1)

  email=${MORVANE_RUN_EMAIL:-demo@morvane.test}
  password=${MORVANE_RUN_PASSWORD:-Demo-pass-1}
  "$backend" --port 0 --signing-key-file "$state/signing.key" \
    --tls-cert "$state/tls.crt" --tls-key "$state/tls.key" \
    --seed-user "$email:$password" >"$state/backend.out" &
  backend_pid=$!
  for _ in $(seq 100); do
    [[ -s "$state/backend.out" ]] && break
    kill -0 "$backend_pid" 2>/dev/null || { echo "the backend did not start" >&2; return 1; }
    sleep 0.1
  done
  local first_line
  first_line=$(head -n 1 "$state/backend.out")
  [[ "$first_line" == listening* ]] || { echo "the backend did not start" >&2; return 1; }
  base_url=${first_line#listening }
  website_url=${base_url%/api/v1}

  cat >"$state/config.json" <<JSON
{
  "apiBaseUrl": "$base_url",
  "signingKey": "$(cat "$state/signing.key")",
  "certificatePins": ["$pin"],
  "websiteUrl": "$website_url",
  "speedTestUrl": "$website_url",
  "resolverAddress": "127.0.0.1",
  "caCertificatesFile": "$state/tls.crt"
}
JSON
  chmod 600 "$state/config.json"
}
