// Placeholder until the driver lands.
int main() { return 2; }
