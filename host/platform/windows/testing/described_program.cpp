// A program that carries version information; it does nothing when run.
int main() { return 0; }
