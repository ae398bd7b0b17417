// The wheel of an X server's own pointer over a legend too short for its
// entries: a chart with forty series in a top-level window; the server
// generates the wheel notches (buttons 4 and 5 of its input-faking
// extension), so they take the whole way a user's wheel takes. The legend
// must mark the entries below, move them into sight notch by notch until
// the last shows, leave the axes where they were, and the window must show
// what the chart draws. Run under xvfb-run.

#include "chart/core/TChart.h"
#include "chart/core/TChartAxis.h"
#include "chart/core/TChartLegend.h"
#include "chart/core/TChartSeries.h"

#include "platform/TBitmap.h"
#include "tests/support/window/WindowCheck.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

constexpr int Width = 400;
constexpr int Height = 300;
constexpr int Entries = 40;
// X pointer buttons of the wheel: 4 turns it away from the user, 5 towards.
constexpr uint8_t WheelDown = 5;

using namespace WindowCheck;

}  // namespace

int main(int argc, char** argv) {
  if (!UseXDisplay()) return SkipCode;
  QApplication App(argc, argv);
  TFakeMouse Mouse;
  if (!CanFakeInput(Mouse)) return 1;

  QWidget Window;
  Window.setWindowTitle(QStringLiteral("Legend wheel window check"));
  Window.resize(Width, Height);
  TChart Chart(nullptr);
  Chart.SetView3D(false);
  Chart.SetColor(clSilver);
  for (int I = 0; I < Entries; ++I) {
    auto* Series = new TChartSeries(&Chart);
    Series->SetTitle(QStringLiteral("Fit %1").arg(I));
    Series->AddXY(0, I);
    Series->AddXY(1, I + 1);
    Chart.AddSeries(Series);
  }
  int Frames = 0;
  if (!ShowChartIn(App, Window, Chart, Frames)) return 1;

  TChartLegend& Legend = Chart.GetLegend();
  Expect(Legend.HasEntriesAfter() && Legend.GetMoreMarkWidth() > 0,
         "the legend marks entries below its last row");
  const double LeftMin = Chart.GetLeftAxis()->GetMinimum();
  const TRect Box = Legend.GetShapeBounds();
  const QPoint Over((Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
  QWidget* Host = Chart.GetWidget();
  Expect(Mouse.MoveTo(Host->mapToGlobal(Over)), "pointer over the legend");
  WaitUntil(App, 200, nullptr);
  for (int Notch = 0; Notch < Entries && Legend.GetLastValue() < Entries - 1; ++Notch) {
    const int First = Legend.GetFirstValue();
    Mouse.Press(Host->mapToGlobal(Over), WheelDown);
    Mouse.Release(Host->mapToGlobal(Over), WheelDown);
    const int FramesBefore = Frames;
    WaitUntil(App, 2000, [&] { return Legend.GetFirstValue() != First && Frames > FramesBefore; });
    if (Legend.GetFirstValue() == First) break;
  }
  WaitUntil(App, 300, nullptr);
  Expect(Legend.GetLastValue() == Entries - 1, "the wheel brought the last entry into sight");
  Expect(Legend.HasEntriesBefore() && !Legend.HasEntriesAfter(),
         "the marks now point at the entries above");
  Expect(Chart.GetLeftAxis()->GetMinimum() == LeftMin, "the wheel over the legend left the axes");

  const QImage After = Screenshot(Window);
  std::unique_ptr<TBitmap> Export = Chart.KorCreateBitmap();
  int Differences = 0;
  for (int Y = 0; Y < Height; Y += 5)
    for (int X = 0; X < Width; X += 5)
      if (PixelOf(After, X, Y) != Export->GetPixel(X, Y)) ++Differences;
  Expect(Differences == 0, "window pixels equal the chart's export");

  std::printf(Failures == 0 ? "legend wheel window check passed\n"
                            : "legend wheel window check failed\n");
  return Failures == 0 ? 0 : 1;
}
