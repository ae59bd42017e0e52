// Ferrolan's entry point: the start-up sequence is filled in as the core object grows.
int main() {
    return 0;
}
