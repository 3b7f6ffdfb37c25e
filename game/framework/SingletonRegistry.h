#pragma once
#include <functional>

// Keeps one reset function per singleton class that has been created, so a
// test can return every manager to its never-created state between cases.
// The game itself never resets a singleton: they live until the process ends.
class SingletonRegistry {
public:
    // Adds a reset function; the singleton bases call it once per class.
    static void Add(std::function<void()> resetter);
    // Runs every reset function, newest first, and forgets them (a class
    // registers again when it is next created).
    static void ResetAll();
};
