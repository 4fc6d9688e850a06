// Marks what libvlos.so exports; everything else in the library stays hidden.
#pragma once

#define VLOS_EXPORT __attribute__((visibility("default")))
