#pragma once
// Whole-window redraw requests seen by the stand-in (only counted while the stand-in is linked).
extern int stand_in_redraw_requests;
