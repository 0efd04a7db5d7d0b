#pragma once
// The frame's GUI passes. InstallGui makes the engine run its OnGUI passes through this module;
// then every frame, after LateUpdate and the render services, runs:
//
//   for the pointer event of the frame, if any:  Layout, then that event
//   always:                                      Layout, then Repaint
//
// The pointer is mouse button 0 and the mouse position (platform/input/input.h; on the touch
// device they follow the first touch), flipped to GUI coordinates. Its event: MouseDown in the
// frame the button goes down, MouseUp in the frame it comes up, MouseDrag in a frame it is held
// and has moved since the last frame. So a frame runs two or four passes, and a press, a
// release or a move reaches the controls exactly once.
//
// Each pass starts with the GUI state reset (gui.h) and ends by closing what the scripts left
// open (with a warning). After the MouseUp pass no control holds the pointer any more, whether
// or not its control was called; a frame whose pointer is up drops a hold left over.
//
// BeginScriptGui marks the start of one script's share of a pass: it closes what the previous
// script left open and resets the matrix, colours, depth, enabled and the top-level layout, so
// scripts do not leak state into each other. InstallGui has the engine call it before each
// script's OnGUI, so every script starts from a fresh state.

namespace engine {

class Engine;

// Idempotent: the engine keeps one GUI driver.
void InstallGui(Engine& engine);
// No effect outside a GUI pass.
void BeginScriptGui();
// Forgets the pointer hold, the draw list, the skin and the layout measures.
void ResetGuiForTests();

}  // namespace engine
