#include <cstdio>

int main() {
    std::puts("sniper");
    return 0;
}
