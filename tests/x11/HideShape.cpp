// Loaded before Xext into a program under test, this makes the X server seem
// to lack the Shape extension, which Xvfb cannot switch off by itself.
extern "C" int XShapeQueryExtension(void*, int*, int*) { return 0; }
