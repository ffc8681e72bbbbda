#pragma once
// For measuring start-up beside a bare Qt window (bench/startup.py): with KS_FIRST_FRAME_EXIT set
// in the environment, the process prints "first-frame NANOSECONDS" (the monotonic clock) once the
// window's first frame is drawn, and ends there at once. Without it, nothing happens.

class QWidget;

void AppExitOnFirstFrame(QWidget* window);
