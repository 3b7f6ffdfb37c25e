// The benchmark program: the machine's load goes into the run's context, so
// every figure can be read against it, and the game the windowed cases
// share is closed before the program ends.
#include <benchmark/benchmark.h>

#include "PlayerGame.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::AddCustomContext("load_before", playergame::LoadAverage());
    benchmark::RunSpecifiedBenchmarks();
    playergame::DropSharedSession();
    benchmark::Shutdown();
    return 0;
}
