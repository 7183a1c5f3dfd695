#include "cli/Commands.h"

#include "exchange/JwwGaibu.h"

// Never freed: k417cli ends after its one command, and the system takes the
// pages back at once, where freeing a large selection's texts one by one
// takes a noticeable part of the run (and more on Windows). A pointer held
// here keeps the model reachable, so a leak checker does not count it.
TJGdata& ProcessModel() {
    static TJGdata* const model = new TJGdata;
    return *model;
}
