// lumora-drill: many stations at once against one database, faults injected, nothing lost.
#include <cstdio>

int main() {
    std::printf("lumora-drill: not ready yet\n");
    return 0;
}
