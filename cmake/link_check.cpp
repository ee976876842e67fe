// Linked with one whole layer library and what that layer may use: the
// link fails when the layer calls into anything else.
int main() {
    return 0;
}
