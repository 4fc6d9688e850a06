// Marks what libvlocw.so exports; everything else in the library stays hidden.
#pragma once

#define VLOCW_EXPORT __attribute__((visibility("default")))
