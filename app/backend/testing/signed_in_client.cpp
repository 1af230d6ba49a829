/*
 * Builds the client and signs it in by saving a freshly minted token pair, returning once the save
 * is done.
 */
#include "app/backend/testing/signed_in_client.h"

#include "toolkit/testing/wait_for.h"

namespace morvane {

std::shared_ptr<ApiClient> signedInApiClient(const std::shared_ptr<TokenStore>& tokens, testbed::TestbedBackend& backend) {
  // The client gets only a reference to the store, so the deleter holds `tokens` until the client
  // is gone.
  auto client = std::shared_ptr<ApiClient>(new ApiClient(*tokens), [tokens](ApiClient* created) { delete created; });
  const testbed::TokenPair pair = backend.mintTokens();
  toolkit::waitFor(
      tokens->saveTokens(QString::fromStdString(pair.accessToken), QString::fromStdString(pair.refreshToken)));
  return client;
}

}  // namespace morvane
