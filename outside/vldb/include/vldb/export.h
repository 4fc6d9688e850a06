// Marks what libvldb.so exports; everything else in the library stays hidden.
#pragma once

#define VLDB_EXPORT __attribute__((visibility("default")))
