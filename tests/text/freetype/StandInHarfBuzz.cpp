// A library named as HarfBuzz that has none of its functions: the text
// engine run beside it finds HarfBuzz unusable, as on a broken install.
extern "C" int clock_stand_in_harfbuzz() { return 0; }
