#pragma once

#include <string>

// What one scan file says of itself; copied by value into every set of a store.
struct ScanHeader {
  ScanHeader();

  std::string FullPath;
  int Cell = 0;
  int Replicates = 0;
  // 0 none or unknown, 1 absorbance or intensity, 2 fluorescence, 3 interference.
  int Kind = 0;
  double Omega2t = 0.0;  // rad^2/s
  // Seconds the analysis uses: apparent time from Omega2t or the elapsed time;
  // for derived sets the pair or average time.
  double TimeUsed = 0.0;
  double Rpm = 0.0;
  double Temperature = 0.0;  // degrees C
  double ElapsedTime = 0.0;  // s
  double Wavelength = 0.0;   // nm
  double InterferenceValue = 0.0;
  std::string TitleLine;
  std::string HeaderLine;
  std::string ScanDescription;
  std::string FileName;
  int FirstSourceSet = 0;  // derived sets: first set of the parent store behind it
  int LastSourceSet = 0;
  std::string FluorescencePrefix;
  int LastValidPoint = 0;  // last grid index where a derived set holds full data
  int UseApparentTime = 1;

  // 0 accepted, 1 unknown type letter, 2 rotor speed or omega^2 t not positive
  // (or line 2 too short to give them), 3 a fluorescence title line without
  // "Voltage:". Any non-zero result refuses the file.
  int ParseScanHeader(double ReferenceRpm);
};
