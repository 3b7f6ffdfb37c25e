#pragma once
// Money, goods and prices grow geometrically with upgrades; after enough of
// them a product leaves the range of a double (or of a float, for the values
// held in single precision). Such a value must never reach gold, a stock or
// the save file (the save would hold null and the game would read it as 0),
// so every stored value passes through here: ∞ becomes the largest finite
// value of its sign and NaN becomes 0. The first clamp of each named value is
// logged.

// `what` names the value for the log line, e.g. "[ProductLogic] capacity".
double KeepFinite(double value, const char* what);
float KeepFiniteFloat(double value, const char* what);
