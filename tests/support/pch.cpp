// Compiled once so the test programs can reuse its precompiled header.
