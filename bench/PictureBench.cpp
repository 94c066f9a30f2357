// Reading the clock's picture block and building its transparency mask.
#include <benchmark/benchmark.h>

#include "clock/Unit1.h"
#include "ui/core/Canvas.h"
#include "ui/description/Description.h"
#include "ui/graphics/Bitmap.h"
#include "ui/graphics/Picture.h"

namespace {

std::vector<std::byte> StoredBlock() {
  auto text = ui::FindResource(ClockResources(), "TFORM1");
  description::Object form = description::Parse({reinterpret_cast<const char*>(text->data()), text->size()});
  for (const description::Object& child : form.children) {
    for (const description::Property& property : child.properties) {
      if (property.name == "Picture.Data") return std::get<description::Binary>(property.value);
    }
  }
  return {};
}

void DecodeBlock(benchmark::State& state) {
  const std::vector<std::byte> block = StoredBlock();
  for (auto _ : state) {
    TPicture picture;
    picture.ReadData(block);
    benchmark::DoNotOptimize(picture.Graphic());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(DecodeBlock);

// The first transparent draw: the mask is built, then used.
void BuildMaskAndDraw(benchmark::State& state) {
  TPicture picture;
  picture.ReadData(StoredBlock());
  TGraphic& graphic = *picture.Graphic();
  base::PixelBuffer target(graphic.Width(), graphic.Height());
  core::Canvas canvas(target, {0, 0}, target.Bounds());
  for (auto _ : state) {
    graphic.SetTransparent(false);  // forgets the mask
    graphic.SetTransparent(true);
    graphic.Draw(canvas, 0, 0);
    benchmark::DoNotOptimize(target.Data());
  }
}
BENCHMARK(BuildMaskAndDraw);

// Every later draw reuses the mask.
void DrawWithMask(benchmark::State& state) {
  TPicture picture;
  picture.ReadData(StoredBlock());
  TGraphic& graphic = *picture.Graphic();
  graphic.SetTransparent(true);
  base::PixelBuffer target(graphic.Width(), graphic.Height());
  core::Canvas canvas(target, {0, 0}, target.Bounds());
  for (auto _ : state) {
    graphic.Draw(canvas, 0, 0);
    benchmark::DoNotOptimize(target.Data());
  }
}
BENCHMARK(DrawWithMask);

}  // namespace
