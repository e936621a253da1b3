// The failure points of the fault-injection build (fault_points.cc).
#pragma once

namespace fault_points {

// Reads the run's settings from the environment and starts counting.
void start();
// Stops counting and writes the counts where MT940_FAULT_COUNTS says.
void stop();

}  // namespace fault_points
