/*
 * Exercises the real-time g(s) engine on a synthetic sedimentation run. The fixture builds the
 * radial grid with CreateX, appends raw scans to RawStore, and runs IPtransform, Refreshdcdtvss,
 * MakeAllAvgdcdt and MakeAllCorrecteddCdT in that order; these fill the dc/dt, averaged, corrected
 * and smoothed stores. Many tests build one engine scan by scan, as a poll does, and a second
 * engine from all scans at once, then require both to match bit for bit through ExpectStoresEqual.
 * Other tests cover the pairing rules, the tags on ignored or missing points, failure reporting,
 * BoxcarSmooth and Plateau2.
 */
#include "analysis/Realtimegofs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/AddressSpaceLimit.h"
#include "tests/support/TestSupport.h"

namespace {

// W2 multiplies rpm squared by this factor. At 50000 rpm that gives 2.5e9 * 0.01096622711 ≈
// 2.7416e7, the omega-squared every synthetic header and expected value here is built from.
constexpr double kOmegaPerRpm2 = 0.01096622711;

// A clean analytic boundary: plateau decaying by radial dilution and a
// smooth front at meniscus * exp(s w^2 t). Good enough to exercise the
// bookkeeping; the physics is checked against the Lamm simulator elsewhere.
struct SyntheticRun {
  // Centimetres, like the radii. The engine gets these through Prepare, so every test starts with
  // a cell from 6.0 to 7.2 unless it changes them.
  double Meniscus = 6.0;
  double Bottom = 7.2;
  double Rpm = 50000;
  double S = 4.5e-13;
  double C0 = 1.0;
  // Starts 0.05 cm inside the meniscus, so the first points lie outside the cell. 400 points at
  // 0.003 cm reach 5.95 + 399 * 0.003 = 7.147, still short of the bottom.
  double FirstRadius = 5.95;
  double RadialStep = 0.003;
  int Points = 400;

  double W2() const { return Rpm * Rpm * kOmegaPerRpm2; }
  std::vector<double> Radii() const {
    std::vector<double> r(static_cast<size_t>(Points));
    for (int i = 0; i < Points; ++i) r[static_cast<size_t>(i)] = FirstRadius + i * RadialStep;
    return r;
  }
  // The boundary moves out as meniscus * exp(S w² t) and the plateau thins as exp(-2 S w² t).
  // Points at or inside the meniscus are 0, and erfc over 0.02 cm gives a smooth step. Example at
  // t = 600: S w² t ≈ 0.0074, so the boundary sits near 6.0446 cm and the plateau near 0.9853.
  std::vector<double> Scan(double t) const {
    const double boundary = Meniscus * std::exp(S * W2() * t);
    const double plateau = C0 * std::exp(-2 * S * W2() * t);
    std::vector<double> c;
    for (double r : Radii())
      c.push_back(r <= Meniscus ? 0.0 : plateau * 0.5 * std::erfc((boundary - r) / 0.02));
    return c;
  }
  // One-based and zero-padded to five digits, so index 2 gives "00003.RA1". The description test
  // rebuilds its expected text with this same function.
  static std::string FileName(int index) {
    const std::string number = std::to_string(index + 1);
    return std::string(5 - number.size(), '0') + number + ".RA1";
  }
  // TimeUsed and ElapsedTime are both t, and Omega2t is W2() * t. The title and header lines are
  // fixed so that set descriptions come out as predictable text.
  ScanHeader Header(int index, double t) const {
    ScanHeader h;
    h.Rpm = Rpm;
    h.Omega2t = W2() * t;
    h.TimeUsed = t;
    h.ElapsedTime = t;
    h.FileName = FileName(index);
    h.TitleLine = "title";
    h.HeaderLine = "header";
    return h;
  }
};

class RealTimeGofSTest : public ::testing::Test {
 protected:
  // A fresh recorder for each test lets a test count the messages shown during its own run, and
  // only those.
  void SetUp() override { recorder = std::make_unique<MessageRecorder>(); }
  void TearDown() override { recorder.reset(); }

  // Meniscus and bottom are set before CreateX so the stores start from this run's cell. An ASSERT
  // failing inside this helper returns only from the helper, not from the test.
  void Prepare(RealTimeGofS& engine) const {
    engine.MeniscusRadius = run.Meniscus;
    engine.CellBottom = run.Bottom;
    const std::vector<double> r = run.Radii();
    ASSERT_EQ(engine.CreateX(r.data(), run.Points), 0);
  }
  // Returns the index AddSet gives the new set. Load asserts that it equals i, so sets are
  // numbered in the order they are appended.
  int AddScan(RealTimeGofS& engine, int index, double t) const {
    const std::vector<double> r = run.Radii();
    const std::vector<double> c = run.Scan(t);
    return engine.RawStore->AddSet(r.data(), c.data(), run.Points, run.Header(index, t), t);
  }
  // Scan i is taken at first + i * interval, by default 600, 720, 840 s and so on. Load(engine, 0)
  // only prepares the grid.
  void Load(RealTimeGofS& engine, int scans, double first = 600, double interval = 120) const {
    Prepare(engine);
    for (int i = 0; i < scans; ++i) ASSERT_EQ(AddScan(engine, i, first + i * interval), i);
  }
  // The same four steps as a first load. Each step reads the store the step before it filled, so
  // the order matters.
  static void Analyse(RealTimeGofS& engine) {
    engine.IPtransform();
    engine.Refreshdcdtvss();
    engine.MakeAllAvgdcdt();
    engine.MakeAllCorrecteddCdT();
  }
  // Every store the averaging and correction make, and the kept curve.
  static void ExpectDerivedEqual(const RealTimeGofS& a, const RealTimeGofS& b) {
    // Compares the derived stores, plus the kept curve. RawStore is left out, so callers that also
    // need raw equality compare it themselves.
    ExpectStoresEqual(*a.DcdtStore, *b.DcdtStore);
    ExpectStoresEqual(*a.AveragedStore, *b.AveragedStore);
    ExpectStoresEqual(*a.CorrectedStore, *b.CorrectedStore);
    ExpectStoresEqual(*a.SmoothedStore, *b.SmoothedStore);
    EXPECT_EQ(a.LastCorrectedY, b.LastCorrectedY);
    EXPECT_EQ(a.LastCorrectedError, b.LastCorrectedError);
  }
  // Exact equality, not a tolerance, because the incremental and full paths must agree to the bit.
  // The set-count ASSERT stops the loops before they could index past the shorter store.
  static void ExpectStoresEqual(const ChannelDataStore& a, const ChannelDataStore& b) {
    ASSERT_EQ(a.GetNumberOfSets(), b.GetNumberOfSets());
    for (int s = 0; s < a.GetNumberOfSets(); ++s) {
      EXPECT_EQ(a.Headers[s].TimeUsed, b.Headers[s].TimeUsed);
      EXPECT_EQ(a.Headers[s].FirstSourceSet, b.Headers[s].FirstSourceSet);
      EXPECT_EQ(a.Headers[s].LastSourceSet, b.Headers[s].LastSourceSet);
      EXPECT_EQ(a.Headers[s].LastValidPoint, b.Headers[s].LastValidPoint);
      for (int k = 0; k < a.GetNumberOfPoints(); ++k) {
        ASSERT_EQ(a.GetY(s, k), b.GetY(s, k)) << "set " << s << " point " << k;
        ASSERT_EQ(a.GetError(s, k), b.GetError(s, k)) << "set " << s << " point " << k;
      }
    }
  }

  SyntheticRun run;
  std::unique_ptr<MessageRecorder> recorder;
};

// The raw store keeps the raw grid's 400 points. The s-based stores share one 501-point grid
// running from ln(1e-15) to ln(1e-10).
TEST_F(RealTimeGofSTest, CreateXMakesSixTitledStoresOnTwoGrids) {
  RealTimeGofS engine;
  // The status text the engine holds before any CreateX call.
  EXPECT_EQ(engine.StatusText, "Initialized with () \n");
  Prepare(engine);
  EXPECT_TRUE(engine.IsCreated());
  EXPECT_EQ(engine.RawStore->GetNumberOfPoints(), run.Points);
  EXPECT_EQ(engine.DcdtStore->GetNumberOfPoints(), 501);
  EXPECT_DOUBLE_EQ(engine.DcdtStore->GetX(0), std::log(1e-15));
  EXPECT_DOUBLE_EQ(engine.DcdtStore->GetX(500), std::log(1e-10));
  for (const ChannelDataStore* s : {engine.AveragedStore.get(), engine.CorrectedStore.get(),
                                    engine.SmoothedStore.get(), engine.ExtrapolationStore.get()})
    EXPECT_EQ(s->GetX(250), engine.DcdtStore->GetX(250));
  EXPECT_EQ(engine.RawStore->XTitle, "Radius cm");
  EXPECT_EQ(engine.CorrectedStore->YTitle, "s g(s)");
  EXPECT_EQ(engine.ExtrapolationStore->XTitle, "1/sqrt(t)");
  EXPECT_EQ(engine.SmoothedStore->XTitle, "");
  EXPECT_EQ(engine.LastCorrectedX.size(), 501u);
}

// Two grid points are too few to make a store, so CreateX fails. StoreLacksMemory is true while no
// stores exist, but false once a bad grid is the cause, and later steps refuse to run.
TEST_F(RealTimeGofSTest, CreateXReportsAStoreThatCouldNotBeMade) {
  RealTimeGofS engine;
  engine.Settings.sGridNumberOfPoints = 2;  // too small a grid for a store
  EXPECT_TRUE(engine.StoreLacksMemory());   // no stores yet
  const std::vector<double> r = run.Radii();
  EXPECT_EQ(engine.CreateX(r.data(), run.Points), -1);
  EXPECT_FALSE(engine.IsCreated());
  EXPECT_FALSE(engine.StoreLacksMemory());  // a bad grid is no lack of memory
  EXPECT_NE(engine.StatusText.find("Unexpected error in CreateX.  \n"), std::string::npos);
  EXPECT_EQ(engine.Refreshdcdtvss(), -1);
}

// No room for the stores' headers, or none for the raw store's arrays:
// CreateX reports the stores' memory error instead of throwing.
TEST_F(RealTimeGofSTest, CreateXReportsMemoryThatCouldNotBeMapped) {
  // Half the room that all header slots need leaves too little for the headers. 128 MiB is enough
  // for the s stores but not for the 200000-point raw arrays.
  const std::size_t headerRoom = ScanHeaderSlots::Count * sizeof(ScanHeader);
  // Room for the s* stores but not for 200000-point raw arrays (some 3 GB).
  for (const auto& [headroom, points] :
       {std::pair{headerRoom / 2, run.Points}, std::pair{std::size_t{128} << 20, 200000}}) {
    std::vector<double> r;
    for (int i = 0; i < points; ++i) r.push_back(5.9 + i * 1e-5);
    // EXPECT_EXIT runs the block in a child process, so the address-space limit never reaches the
    // test runner. The child exits 2 if the limit cannot be set and 1 if the failure is reported
    // wrongly, so only a correct report passes.
    EXPECT_EXIT(
        {
          RealTimeGofS engine;
          if (!LimitAddressSpaceTo(headroom)) std::_Exit(2);
          const bool reported =
              engine.CreateX(r.data(), points) == -1 && !engine.IsCreated() &&
              engine.RawStore->Status == "Memory Error" && engine.StoreLacksMemory() &&
              engine.StatusText.find("Unexpected error in CreateX.") != std::string::npos;
          std::_Exit(reported ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << points << " points";
  }
}

// Two scans at 600 s and 720 s give one pair, (0, 1). Its time is their harmonic mean, 2 / (1/600
// + 1/720) ≈ 654.5 s.
TEST_F(RealTimeGofSTest, FewScansPairFirstWithLast) {
  RealTimeGofS engine;
  Load(engine, 2);
  EXPECT_EQ(engine.Refreshdcdtvss(), 0);
  ASSERT_EQ(engine.DcdtStore->GetNumberOfSets(), 1);
  const ScanHeader& pair = engine.DcdtStore->Headers[0];
  EXPECT_EQ(pair.FirstSourceSet, 0);
  EXPECT_EQ(pair.LastSourceSet, 1);
  EXPECT_DOUBLE_EQ(pair.TimeUsed, 2.0 / (1.0 / 600 + 1.0 / 720));
  EXPECT_DOUBLE_EQ(pair.Omega2t, run.W2() * pair.TimeUsed);

  // A third scan at 840 s still leaves a single pair, now first scan with last, (0, 2).
  AddScan(engine, 2, 840);
  engine.Refreshdcdtvss();
  ASSERT_EQ(engine.DcdtStore->GetNumberOfSets(), 1);
  EXPECT_EQ(engine.DcdtStore->Headers[0].FirstSourceSet, 0);
  EXPECT_EQ(engine.DcdtStore->Headers[0].LastSourceSet, 2);
}

// A window far longer than the run gives no scan a partner. Five scans then make four pairs of
// neighbours, (i, i + 1).
TEST_F(RealTimeGofSTest, NoPartnerForTheLastScanMeansFixedLagPairs) {
  RealTimeGofS engine;
  engine.Settings.dcdtWindowFactor = 100;  // a span longer than the run
  Load(engine, 5);
  engine.Refreshdcdtvss();
  ASSERT_EQ(engine.DcdtStore->GetNumberOfSets(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(engine.DcdtStore->Headers[i].FirstSourceSet, i);
    EXPECT_EQ(engine.DcdtStore->Headers[i].LastSourceSet, i + 1);
  }
}

// With the default window and 30 scans, each pair keeps at least one scan between its two sources.
TEST_F(RealTimeGofSTest, WindowModePairsEveryScanWithAnEarlierPartner) {
  RealTimeGofS engine;
  Load(engine, 30);
  engine.Refreshdcdtvss();
  ASSERT_GT(engine.DcdtStore->GetNumberOfSets(), 10);
  for (int s = 0; s < engine.DcdtStore->GetNumberOfSets(); ++s) {
    const ScanHeader& h = engine.DcdtStore->Headers[s];
    EXPECT_LE(h.FirstSourceSet, h.LastSourceSet - 2) << "never the scan just before";
  }
}

TEST_F(RealTimeGofSTest, PointsOutsideTheCellAreIgnoredAtBothEnds) {
  RealTimeGofS engine;
  // At 5.99, the first raw points sit right at the meniscus. Grid point 0 must then hold 0 with
  // the ignore tag, while more than 20 points inside stay valid.
  run.FirstRadius = 5.99;  // first raw point inside the meniscus band
  Load(engine, 2);
  engine.Refreshdcdtvss();
  // Grid point 0 is exactly ln(LowS), where the meniscus points sit.
  EXPECT_EQ(engine.DcdtStore->GetY(0, 0), 0.0);
  EXPECT_EQ(engine.DcdtStore->GetError(0, 0), engine.Settings.DefaultIgnoreTag);
  // Somewhere inside, dc/dt is valid and positive (the plateau loses solute).
  int valid = 0;
  for (int k = 0; k < 501; ++k)
    if (engine.DcdtStore->GetError(0, k) > 0) ++valid;
  EXPECT_GT(valid, 20);
}

TEST_F(RealTimeGofSTest, MissingConcentrationIsNotTakenForZero) {
  RealTimeGofS engine;
  Load(engine, 2);
  // A third, shorter scan: the outer 100 raw points have no data.
  const std::vector<double> r = run.Radii();
  // Only 300 of this scan's 400 points are given, so it ends at r[300] = 5.95 + 0.9 = 6.85 cm.
  const std::vector<double> c = run.Scan(840);
  ASSERT_EQ(engine.RawStore->AddSet(r.data(), c.data(), run.Points - 100, run.Header(2, 840), 840),
            2);
  engine.Refreshdcdtvss();
  ASSERT_EQ(engine.DcdtStore->GetNumberOfSets(), 1);
  const double cutRadius = r[static_cast<size_t>(run.Points - 100)];
  const double tPair = engine.DcdtStore->Headers[0].TimeUsed;
  // Maps the cut radius onto the s grid as ln(ln(r / meniscus) / t / w²). Pair (0, 2) has t = 2 /
  // (1/600 + 1/840) = 700 s, which gives about ln(6.9e-12) ≈ -25.7. No valid dc/dt may be nonzero
  // beyond that.
  const double cutLogS = std::log(std::log(cutRadius / run.Meniscus) / tPair / run.W2());
  double largest = 0;
  for (int k = 0; k < 501; ++k) {
    const double x = engine.DcdtStore->GetX(k);
    if (x > cutLogS + 0.01 && engine.DcdtStore->GetError(0, k) >= 0)
      largest = std::max(largest, std::abs(engine.DcdtStore->GetY(0, k)));
  }
  EXPECT_EQ(largest, 0.0) << "no valid dc/dt beyond the end of the short scan";
}

// A meniscus of 0 makes adding one pair fail with nothing appended. A full refresh fails and
// leaves the dc/dt store empty, and an out-of-range set index also returns -1.
TEST_F(RealTimeGofSTest, NoMeniscusMeansNoPass) {
  RealTimeGofS engine;
  Load(engine, 6);
  engine.Refreshdcdtvss();
  const int before = engine.DcdtStore->GetNumberOfSets();
  engine.MeniscusRadius = 0;
  EXPECT_EQ(engine.AddOnedcdtvss(5), -1);
  EXPECT_EQ(engine.DcdtStore->GetNumberOfSets(), before);
  EXPECT_EQ(engine.Refreshdcdtvss(), -1);
  EXPECT_EQ(engine.DcdtStore->GetNumberOfSets(), 0);
  EXPECT_EQ(engine.AddOnedcdtvss(99), -1);
}

TEST_F(RealTimeGofSTest, EstimateIsCappedAndUsesTheMultiplicativeBoundary) {
  RealTimeGofS engine;
  for (double o2t : {1e9, 1e10, 1e11, 1e12}) {
    // For each Omega2t tried, the estimate must be positive and at most a fifth of Omega2t,
    // allowing for rounding.
    const double estimate = engine.EstimateDeltaOmsqt(o2t, 6.0, 7.2, 50000, o2t / run.W2());
    EXPECT_GT(estimate, 0.0);
    EXPECT_LE(estimate, 0.2 * o2t * (1 + 1e-15));
  }
  // Molar-mass guess: the boundary radius is meniscus * exp(s w^2 t).
  engine.UseMolecularWeight = true;
  engine.MolecularWeight = 150000;
  const double o2t = 5e10, t = 3000;
  // s comes from the molar mass as 150^(2/3) * 1e-13 * 0.3125 ≈ 8.82e-13. With Omega2t = 5e10 the
  // boundary sits at about 6 * exp(0.0441) ≈ 6.27 cm, and the width is about 0.067 cm.
  const double s = std::pow(150.0, 0.6666666) * 1e-13 * 0.3125;
  const double width = std::sqrt(9.1e10 * s / 150000 * t) * 1.665;
  const double rb = 6.0 * std::exp(s * o2t);
  const double expected = (std::log(rb + width) - std::log(rb)) / s;
  EXPECT_DOUBLE_EQ(engine.EstimateDeltaOmsqt(o2t, 6.0, 7.2, 50000, t), expected);
  // Neither estimate may show a failure message.
  EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(RealTimeGofSTest, AMeniscusPastTheBottomFailsOnceAPassNotOnceAPair) {
  RealTimeGofS engine;
  Load(engine, 40);
  // Past the bottom, every pair's estimate fails. The recorder may show at most three messages,
  // yet the status text must log more than ten failures.
  engine.MeniscusRadius = 7.3;  // dragged past the bottom: no s estimate possible
  Analyse(engine);
  const auto& shown = recorder->Messages();
  EXPECT_LE(std::count(shown.begin(), shown.end(), "Failed EstimateDeltaOmsqt"), 3)
      << "at most one box per pass";
  size_t logged = 0;
  for (size_t at = 0;
       (at = engine.StatusText.find("Failed EstimateDeltaOmsqt", at)) != std::string::npos; ++at)
    ++logged;
  EXPECT_GT(logged, 10u) << "every failure is in the status text";
}

// Three scans make only one dc/dt set. Averaging then makes no sets but still returns 0, and
// correction has nothing to work on, so it returns -1.
TEST_F(RealTimeGofSTest, AveragingWithOneDcdtSetMakesNothing) {
  RealTimeGofS engine;
  Load(engine, 3);
  engine.Refreshdcdtvss();
  EXPECT_EQ(engine.MakeAllAvgdcdt(), 0);
  EXPECT_EQ(engine.AveragedStore->GetNumberOfSets(), 0);
  EXPECT_EQ(engine.MakeAllCorrecteddCdT(), -1);
}

// There is one averaged set fewer than dc/dt sets, and set a ends at dc/dt set a + 1. Its time is
// m divided by the sum of 1 / t over its m sources, which is their harmonic mean.
TEST_F(RealTimeGofSTest, AveragesNameTheirSourcesAndLastFullPoint) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  const int sets = engine.AveragedStore->GetNumberOfSets();
  ASSERT_EQ(sets, engine.DcdtStore->GetNumberOfSets() - 1);
  for (int a = 0; a < sets; ++a) {
    const ScanHeader& h = engine.AveragedStore->Headers[a];
    EXPECT_EQ(h.LastSourceSet, a + 1);
    const int m = h.LastSourceSet - h.FirstSourceSet + 1;
    double inverse = 0;
    for (int d = h.FirstSourceSet; d <= h.LastSourceSet; ++d)
      inverse += 1.0 / engine.DcdtStore->Headers[d].TimeUsed;
    EXPECT_DOUBLE_EQ(h.TimeUsed, m / inverse);
    // Every averaged dc/dt set is valid at the last full point.
    for (int d = h.FirstSourceSet; d <= h.LastSourceSet; ++d)
      EXPECT_GT(engine.DcdtStore->GetError(d, h.LastValidPoint), 0.0);
  }
  // A grid point no set covers carries the negative tag.
  EXPECT_EQ(engine.AveragedStore->GetError(0, 500), engine.Settings.DefaultNegativeTag);
}

// Each averaged value is its sources' valid values added one set after the
// other and divided by their number, bit for bit, at every grid point (the
// last ones, past the sum's whole blocks of points, too); a point without
// data in some sources averages the others, one without data in any carries
// the tag.
TEST_F(RealTimeGofSTest, AveragesAddTheValidSourceValuesInSetOrder) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  // The dc/dt store is overwritten in place with made-up values, and the averages are then rebuilt
  // from them.
  ChannelDataStore& dcdt = *engine.DcdtStore;
  const int points = dcdt.GetNumberOfPoints();
  // Values of every size and both signs, so that another order of adding
  // them would round differently; every fifth point lacks data in some sets.
  for (int d = 0; d < dcdt.GetNumberOfSets(); ++d)
    for (int k = 0; k < points; ++k) {
      // Values are ldexp(1 + 0.1 j, e) with e from -20 to 19, negative where (d + k) % 3 == 0.
      // Every fifth point is a gap unless (d + k) % 4 == 0. For example, d = 0, k = 5 is a gap,
      // while d = 3, k = 5 is not.
      const double sign = (d + k) % 3 == 0 ? -1.0 : 1.0;
      dcdt.GetYArray(d)[k] =
          sign * std::ldexp(1.0 + 0.1 * ((d * 7 + k * 13) % 17), (d * 5 + k) % 40 - 20);
      const bool gap = k % 5 == 0 && (d + k) % 4 != 0;
      dcdt.SetError(d, k,
                    gap ? engine.Settings.DefaultIgnoreTag : engine.Settings.DefaultPositiveError);
    }
  // Point 496 has no data in any set, so every average there must be 0 and carry the negative tag.
  for (int d = 0; d < dcdt.GetNumberOfSets(); ++d) dcdt.SetError(d, points - 5, -1.0);
  // Emptied so that MakeAllAvgdcdt makes every average afresh from the altered values.
  engine.AveragedStore->ClearSets();
  engine.MakeAllAvgdcdt();

  const ChannelDataStore& averaged = *engine.AveragedStore;
  ASSERT_GT(averaged.GetNumberOfSets(), 5);
  int partial = 0;
  for (int a = 0; a < averaged.GetNumberOfSets(); ++a) {
    const ScanHeader& h = averaged.Headers[a];
    ASSERT_GT(h.LastSourceSet, h.FirstSourceSet);
    for (int k = 0; k < points; ++k) {
      double sum = 0.0;
      int count = 0;
      for (int d = h.FirstSourceSet; d <= h.LastSourceSet; ++d)
        if (dcdt.GetError(d, k) > 0.0) {
          sum += dcdt.GetY(d, k);
          ++count;
        }
      // Counts the points where some sources, but not all, had data. The test needs at least one
      // such point, so partial averaging is really exercised.
      partial += count > 0 && count <= h.LastSourceSet - h.FirstSourceSet;
      if (count == 0) {
        EXPECT_EQ(averaged.GetY(a, k), 0.0);
        EXPECT_EQ(averaged.GetError(a, k), engine.Settings.DefaultNegativeTag);
      } else {
        // The exact sum in set order divided by the count. Any other order of adding could round
        // differently and fail this check.
        ASSERT_EQ(averaged.GetY(a, k), sum / count) << "set " << a << ", point " << k;
      }
    }
  }
  EXPECT_GT(partial, 0);
}

// Correction and smoothing must not change which points are valid. Each point's error tag is
// copied from the averaged set.
TEST_F(RealTimeGofSTest, CorrectedAndSmoothedSetsCarryTheAveragedTags) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  const int sets = engine.AveragedStore->GetNumberOfSets();
  ASSERT_EQ(engine.CorrectedStore->GetNumberOfSets(), sets);
  ASSERT_EQ(engine.SmoothedStore->GetNumberOfSets(), sets);
  for (int a = 0; a < sets; ++a)
    for (int k = 0; k < 501; ++k) {
      EXPECT_EQ(engine.CorrectedStore->GetError(a, k), engine.AveragedStore->GetError(a, k));
      EXPECT_EQ(engine.SmoothedStore->GetError(a, k), engine.AveragedStore->GetError(a, k));
    }
}

// Up to the last corrected set's last full point, the kept curve equals that set on the shared s
// grid.
TEST_F(RealTimeGofSTest, KeptCurveIsTheCompositeUpToEachLastFullPoint) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  const int last = engine.CorrectedStore->GetNumberOfSets() - 1;
  const int lastFull = engine.CorrectedStore->Headers[last].LastValidPoint;
  ASSERT_GT(lastFull, 0);
  for (int k = 0; k <= lastFull; ++k) {
    EXPECT_EQ(engine.LastCorrectedY[k], engine.CorrectedStore->GetY(last, k));
    EXPECT_EQ(engine.LastCorrectedX[k], engine.CorrectedStore->GetX(k));
  }
}

// Moving the meniscus and analysing again must match an engine that only ever knew 5.97. No trace
// of the first pass may be left.
TEST_F(RealTimeGofSTest, AFullRecomputationForgetsTheOldMeniscus) {
  RealTimeGofS moved;
  Load(moved, 30);
  Analyse(moved);
  moved.MeniscusRadius = 5.97;
  Analyse(moved);

  RealTimeGofS fresh;
  // Prepare reads run.Meniscus, so fresh's grid is made with 5.97. The run is set back to 6.0 so
  // both engines get the same scan data.
  run.Meniscus = 5.97;
  Load(fresh, 0);
  run.Meniscus = 6.0;
  for (int i = 0; i < 30; ++i) AddScan(fresh, i, 600 + i * 120);
  fresh.MeniscusRadius = 5.97;
  Analyse(fresh);

  ExpectStoresEqual(*moved.CorrectedStore, *fresh.CorrectedStore);
  EXPECT_EQ(moved.LastCorrectedY, fresh.LastCorrectedY);
  EXPECT_EQ(moved.LastCorrectedError, fresh.LastCorrectedError);
}

// Only point 200 stays valid. MakeCorrecteddCdT then returns 1 and adds no corrected or smoothed
// set, and the kept curve stays as it was.
TEST_F(RealTimeGofSTest, TooFewValidPointsMakeNoCorrectedSet) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  const std::vector<double> keptY = engine.LastCorrectedY;
  const int corrected = engine.CorrectedStore->GetNumberOfSets();
  // Invalidate all but one point of the last averaged set.
  const int a = engine.AveragedStore->GetNumberOfSets() - 1;
  for (int k = 0; k < 501; ++k) engine.AveragedStore->SetError(a, k, -1e10);
  engine.AveragedStore->SetError(a, 200, 1e-10);
  EXPECT_EQ(engine.MakeCorrecteddCdT(a), 1);
  EXPECT_EQ(engine.CorrectedStore->GetNumberOfSets(), corrected);
  EXPECT_EQ(engine.SmoothedStore->GetNumberOfSets(), corrected);
  EXPECT_EQ(engine.LastCorrectedY, keptY);
}

// Each poll adds one pair, then rebuilds the averages and corrections. After 45 scans the result
// must match a reload of all 45.
TEST_F(RealTimeGofSTest, PollingOneScanAtATimeEqualsAFullReload) {
  RealTimeGofS polled;
  Load(polled, 10);
  Analyse(polled);
  for (int i = 10; i < 45; ++i) {
    ASSERT_EQ(AddScan(polled, i, 600 + i * 120), i);
    polled.AddOnedcdtvss(i);
    polled.MakeAllAvgdcdt();
    polled.MakeAllCorrecteddCdT();
  }
  RealTimeGofS reloaded;
  Load(reloaded, 45);
  Analyse(reloaded);

  ExpectDerivedEqual(polled, reloaded);
}

// A run polled from its first scans passes from the early fixed-lag pairs to
// partner pairs; a poll appends a pair only onto partner pairs of every
// earlier scan, so the stores equal a reload at every step.
TEST_F(RealTimeGofSTest, PollingFromTheFirstScansEqualsAReloadAtEveryStep) {
  // The polled engine is checked against a full reload at every count from 3 to 40 scans. This
  // covers the change from neighbour pairs to window pairs.
  RealTimeGofS polled;
  Load(polled, 2);
  Analyse(polled);
  for (int i = 2; i < 40; ++i) {
    ASSERT_EQ(AddScan(polled, i, 600 + i * 120), i);
    polled.AddOnedcdtvss(i);
    polled.MakeAllAvgdcdt();
    polled.MakeAllCorrecteddCdT();
    RealTimeGofS reloaded;
    Load(reloaded, i + 1);
    Analyse(reloaded);
    SCOPED_TRACE(std::to_string(i + 1) + " scans");
    ExpectStoresEqual(*polled.DcdtStore, *reloaded.DcdtStore);
    ExpectStoresEqual(*polled.CorrectedStore, *reloaded.CorrectedStore);
  }
}

// A scan appended after the full pass and corrected on its own gets exactly
// what the full pass over all scans gives it; a replaced set is matched
// again to the set before it, and the sets after it to it.
TEST_F(RealTimeGofSTest, OneSetIsCorrectedAsTheFullPassCorrectsIt) {
  // The jitter position 5.97 lies between the first radius, 5.95, and the meniscus. Both
  // corrections are on, as for interference data.
  auto prepare = [&](RealTimeGofS& engine) {
    engine.JitterPosition = 5.97;  // in the air above the meniscus
    engine.FringePosition = 6.9;
    engine.JitterCorrectionOn = engine.FringeCorrectionOn = true;
  };
  // Jitter of a few tenths and a two-fringe jump from scan 7 on.
  auto offset = [](int Scan) { return 0.3 * (Scan % 3) + (Scan > 6 ? 2.0 : 0.0); };
  RealTimeGofS whole;
  Load(whole, 10);
  prepare(whole);
  for (int i = 0; i < 10; ++i) whole.RawStore->AddToSet(i, offset(i));
  // Both corrections are applied over all ten raw sets at once.
  whole.IPtransform();

  RealTimeGofS polled;
  Load(polled, 7);
  prepare(polled);
  for (int i = 0; i < 7; ++i) polled.RawStore->AddToSet(i, offset(i));
  polled.IPtransform();
  // Scans 7 to 9 are each corrected alone as they arrive. After that, the raw stores of both
  // engines must match exactly.
  for (int i = 7; i < 10; ++i) {
    ASSERT_EQ(AddScan(polled, i, 600 + i * 120), i);
    polled.RawStore->AddToSet(i, offset(i));
    ASSERT_EQ(polled.IPtransformSet(i), 0);
  }
  ExpectStoresEqual(*polled.RawStore, *whole.RawStore);
  // Set 10 does not exist, so correcting it alone fails.
  EXPECT_EQ(polled.IPtransformSet(10), -1);

  // Set 4 read again two fringes higher (past what the jitter removal,
  // switched off here, would take away): the fringe match moves it back.
  polled.JitterCorrectionOn = false;
  // With the jitter correction off, only the fringe match can remove the two extra fringes. The
  // check at point 300 also shows that the sets after set 4 come out unchanged.
  polled.RawStore->AddToSet(4, 2.0);
  polled.IPtransformSet(4);
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(polled.RawStore->GetY(i, 300), whole.RawStore->GetY(i, 300), 1e-12) << i;
}

// After every step of a live interference run (a scan appended and
// corrected on its own, its pair appended, the averages and corrected sets
// extended; one scan read again and replaced), the engine holds to the bit
// what a full pass over the same raw sets makes.
TEST_F(RealTimeGofSTest, ExtendedStoresEqualAFullPassAfterEveryStep) {
  // The same offsets as the test above, except the two-fringe jump starts at scan 21.
  auto offset = [](int Scan) { return 0.3 * (Scan % 3) + (Scan > 20 ? 2.0 : 0.0); };
  auto interference = [](RealTimeGofS& engine) {
    engine.JitterPosition = 5.97;  // in the air above the meniscus
    engine.FringePosition = 6.9;
    engine.JitterCorrectionOn = engine.FringeCorrectionOn = true;
  };
  const std::vector<double> r = run.Radii();
  RealTimeGofS live;
  Load(live, 10);
  interference(live);
  for (int i = 0; i < 10; ++i) live.RawStore->AddToSet(i, offset(i));
  Analyse(live);

  // The full pass copies live's raw sets, which are already corrected, and skips IPtransform. Only
  // the pairing, averaging and correcting paths are compared.
  auto expectFullPass = [&](const std::string& Step) {
    SCOPED_TRACE(Step);
    RealTimeGofS full;
    Prepare(full);
    const ChannelDataStore& raw = *live.RawStore;
    for (int s = 0; s < raw.GetNumberOfSets(); ++s)
      ASSERT_EQ(full.RawStore->AddSet(raw.GetGrid(), raw.GetYArray(s), raw.GetNumberOfPoints(),
                                      raw.Headers[static_cast<size_t>(s)],
                                      raw.Headers[static_cast<size_t>(s)].TimeUsed),
                s);
    full.Refreshdcdtvss();
    full.MakeAllAvgdcdt();
    full.MakeAllCorrecteddCdT();
    ExpectDerivedEqual(live, full);
  };

  // Each new scan goes through the live steps in order: append, correct alone, add its pair, then
  // extend the averages and corrected sets.
  for (int i = 10; i < 40; ++i) {
    ASSERT_EQ(AddScan(live, i, 600 + i * 120), i);
    live.RawStore->AddToSet(i, offset(i));
    live.IPtransformSet(i);
    live.AddOnedcdtvss(i);
    live.MakeAllAvgdcdt();
    live.MakeAllCorrecteddCdT();
    expectFullPass("scan " + std::to_string(i) + " appended");
    if (i != 30) continue;
    // Scan 12 read again with other values: replaced, corrected again with
    // the scans after it, and every pair made anew.
    std::vector<double> c = run.Scan(600 + 12 * 120);
    for (double& value : c) value = value * 1.01 + offset(12);
    ASSERT_EQ(live.RawStore->ReplaceSet(12, r.data(), c.data(), run.Points,
                                        run.Header(12, 600 + 12 * 120), 600 + 12 * 120),
              12);
    live.IPtransformSet(12);
    live.Refreshdcdtvss();
    live.MakeAllAvgdcdt();
    live.MakeAllCorrecteddCdT();
    expectFullPass("scan 12 replaced");
  }
}

TEST_F(RealTimeGofSTest, SetDescriptionsNameTheScansBehindASet) {
  RealTimeGofS engine;
  Load(engine, 30);
  Analyse(engine);
  // A raw set's description is its file name, then "^", then the title line and the header line.
  EXPECT_EQ(engine.GetSetDescription(engine.RawStore.get(), 2), "00003.RA1^titleheader");
  const ScanHeader& pair = engine.DcdtStore->Headers[3];
  const std::string pairText = SyntheticRun::FileName(pair.FirstSourceSet) + " - " +
                               SyntheticRun::FileName(pair.LastSourceSet);
  // A pair is named by its two source files joined with " - ", followed by "^" and nothing more.
  EXPECT_EQ(engine.GetSetDescription(engine.DcdtStore.get(), 3), pairText + "^");
  const std::string averaged = engine.GetSetDescription(engine.AveragedStore.get(), 0);
  const ScanHeader& h = engine.AveragedStore->Headers[0];
  // After the caret, an averaged set's description holds 23 characters for each of its source
  // sets.
  EXPECT_EQ(averaged.substr(averaged.find('^') + 1).size(),
            static_cast<size_t>(h.LastSourceSet - h.FirstSourceSet + 1) * 23);
  EXPECT_EQ(engine.GetSetDescription(engine.SmoothedStore.get(), 0), "");
}

class BoxcarSmoothTest : public ::testing::Test {};

// Indexes 2 to 5 become the mean of the three original values around them. For example, v[2] = (1
// + 2 + 4) / 3. The exact DOUBLE_EQ on w shows the method reads values before smoothing, not
// values it has already smoothed.
TEST_F(BoxcarSmoothTest, CarOfThreeAveragesNeighboursAndSparesTheEnds) {
  std::vector<double> v = {100, 1, 2, 4, 8, 16, 32};
  std::vector<double> w = v;
  EXPECT_EQ(BoxcarSmooth(v.data(), 7, 1, 3), 0);
  EXPECT_EQ(v[0], 100);  // index 0 is never touched
  EXPECT_EQ(v[1], 1);
  for (int i = 2; i <= 5; ++i) EXPECT_DOUBLE_EQ(v[i], (w[i - 1] + w[i] + w[i + 1]) / 3);
  EXPECT_EQ(v[6], 32);
}

TEST_F(BoxcarSmoothTest, BadArgumentsLeaveValuesUnchanged) {
  const std::vector<double> original = {1, 5, 2, 8, 3};
  // Each pair of third and fourth arguments here returns 0 and leaves the array untouched, and so
  // does (3, 1) below.
  for (auto [r, c] : {std::pair{0, 3}, {1, 0}, {1, 5}, {2, -1}}) {
    std::vector<double> v = original;
    EXPECT_EQ(BoxcarSmooth(v.data(), 5, r, c), 0);
    EXPECT_EQ(v, original) << "r " << r << " c " << c;
  }
  std::vector<double> v = original;
  BoxcarSmooth(v.data(), 5, 3, 1);
  EXPECT_EQ(v, original);
}

TEST_F(BoxcarSmoothTest, LongerThanAnyFixedBuffer) {
  // 10000 points of a constant value must stay at that value after smoothing.
  std::vector<double> v(10000, 2.0);
  EXPECT_EQ(BoxcarSmooth(v.data(), 10000, 3, 5), 0);
  EXPECT_DOUBLE_EQ(v[5000], 2.0);
}

class Plateau2Test : public ::testing::Test {};

// An exact plane y = 1.5 - 2u + 0.25v must be recovered to 1e-9, with an error near 0.
TEST_F(Plateau2Test, ExactPlaneFitsWithZeroSigma) {
  std::vector<double> u, v, y;
  for (int i = 0; i < 12; ++i) {
    u.push_back(i * 0.5);
    v.push_back(std::sin(i));
    y.push_back(1.5 - 2.0 * u.back() + 0.25 * v.back());
  }
  double p0, pu, pv, det, e0, eu, ev;
  EXPECT_EQ(Plateau2(u.data(), v.data(), y.data(), 12, &p0, &pu, &pv, &det, &e0, &eu, &ev), 0);
  EXPECT_NEAR(p0, 1.5, 1e-9);
  EXPECT_NEAR(pu, -2.0, 1e-9);
  EXPECT_NEAR(pv, 0.25, 1e-9);
  EXPECT_NEAR(e0, 0.0, 1e-6);
}

TEST_F(Plateau2Test, ErrorsAreFiniteAndMatchTheInverseNormalMatrix) {
  std::vector<double> u, v, y;
  for (int i = 0; i < 20; ++i) {
    u.push_back(i);
    v.push_back((i % 5) * 1.5 - i * 0.1);
    // The residual noise here is at most ±0.01.
    y.push_back(3 + 0.5 * i - v.back() + ((i * 7) % 3 - 1) * 0.01);
  }
  double p0, pu, pv, det, e0, eu, ev;
  ASSERT_GE(Plateau2(u.data(), v.data(), y.data(), 20, &p0, &pu, &pv, &det, &e0, &eu, &ev), 0);
  double su = 0, sv = 0, suu = 0, svv = 0, squares = 0;
  for (int i = 0; i < 20; ++i) {
    su += u[i];
    sv += v[i];
    suu += u[i] * u[i];
    svv += v[i] * v[i];
    const double r = y[i] - p0 - pu * u[i] - pv * v[i];
    squares += r * r;
  }
  // The reference sigma the test uses is the root of the residual sum of squares divided by n - 1
  // = 19. Each error must equal sigma times the root of its normal-matrix cofactor over det.
  const double sigma = std::sqrt(squares) / 19;
  EXPECT_TRUE(std::isfinite(eu) && std::isfinite(ev));
  EXPECT_NEAR(eu, sigma * std::sqrt((20 * svv - sv * sv) / det), 1e-12);
  EXPECT_NEAR(ev, sigma * std::sqrt((20 * suu - su * su) / det), 1e-12);
}

TEST_F(Plateau2Test, SingularPointsFailWithAMessage) {
  // A local recorder, so the test can check the one message this call shows.
  MessageRecorder recorder;
  // Every u is equal and every v is equal, so the normal matrix is singular.
  const std::vector<double> u = {1, 1, 1, 1}, v = {2, 2, 2, 2}, y = {1, 2, 3, 4};
  double p0, pu, pv, det, e0, eu, ev;
  EXPECT_EQ(Plateau2(u.data(), v.data(), y.data(), 4, &p0, &pu, &pv, &det, &e0, &eu, &ev), -1);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0], "Failed Plateau2");
}

}  // namespace
