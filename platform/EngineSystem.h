#pragma once
// A facility plugged into the frame loop, and the one table of their order.
//
// Each facility has a fixed slot. Within every hook the engine runs the
// systems in slot order, whatever order a scene first used them in (and
// whatever path led into the scene); see Engine::Step for where each hook
// falls in the frame. Only the facilities below are frame systems: game state
// held per engine is an Engine::State<T>() object, not a system.
#include <cstddef>
#include <cstdint>

namespace wb {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before any component runs: poll devices, latch input.
  virtual void BeginFrame() {}
  // After frame steps, routines and delayed calls: navigation, animation, audio.
  virtual void Simulate(float /*deltaTime*/) {}
  // One fixed physics step, after the components' FixedUpdate; contact
  // callbacks are delivered here, after the step.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // After the after-frame steps and the end-of-frame destroys: draw.
  virtual void Render() {}
  // A scene was unloaded (its objects are gone) or a new one became active.
  virtual void OnSceneChanged() {}
};

// ============================================================================
// The frame order of the systems. One slot per facility; a hook visits the
// slots top to bottom.
//
//   slot        hooks it uses       why here
//   Input       BeginFrame          devices latched first: everything after reads this frame's input
//   Ui          BeginFrame          layout and pointer events on the latched input; a click's
//                                   handler runs before the colliders are synced below
//   Physics     BeginFrame          colliders follow their transforms (moves of the last frame and
//               FixedStep           of UI handlers), so this frame's queries see them; the step
//   Navigation  Simulate            agents move towards what the frame steps asked
//   Animation   Simulate            poses after the agents moved, so bones follow this frame's motion
//   Audio       Simulate            sources and listener where the frame left them
//   Rendering   Render              draws the finished frame, the UI's overlay on top
//
// OnSceneChanged visits the slots in the same order.
// ============================================================================
enum class SystemSlot : std::uint8_t { Input, Ui, Physics, Navigation, Animation, Audio, Rendering };
inline constexpr std::size_t kSystemSlotCount = 7;

// Names for logs and test messages, in slot order.
inline constexpr const char* kSystemSlotNames[kSystemSlotCount] = {"Input",     "Ui",        "Physics",  "Navigation",
                                                                   "Animation", "Audio", "Rendering"};

class InputSystem;
class PhysicsWorld;
class NavigationWorld;
class AnimationSystem;
class AudioSystem;
class RenderWorld;
namespace ui {
class UiSystem;
}

// The slot of each system type. A type missing here is not a frame system:
// Engine::AddSystem refuses it at compile time.
template <class T>
inline constexpr bool kIsFrameSystem = false;
template <class T>
inline constexpr SystemSlot kSystemSlotOf{};

#define WB_FRAME_SYSTEM(Type, Slot)                        \
  template <>                                              \
  inline constexpr bool kIsFrameSystem<Type> = true;       \
  template <>                                              \
  inline constexpr SystemSlot kSystemSlotOf<Type> = Slot;
WB_FRAME_SYSTEM(InputSystem, SystemSlot::Input)
WB_FRAME_SYSTEM(ui::UiSystem, SystemSlot::Ui)
WB_FRAME_SYSTEM(PhysicsWorld, SystemSlot::Physics)
WB_FRAME_SYSTEM(NavigationWorld, SystemSlot::Navigation)
WB_FRAME_SYSTEM(AnimationSystem, SystemSlot::Animation)
WB_FRAME_SYSTEM(AudioSystem, SystemSlot::Audio)
WB_FRAME_SYSTEM(RenderWorld, SystemSlot::Rendering)
#undef WB_FRAME_SYSTEM

// One hook call, as Engine::TraceSystems records it.
enum class SystemHook : std::uint8_t { BeginFrame, Simulate, FixedStep, Render, SceneChanged };
struct SystemCall {
  SystemHook hook;
  SystemSlot slot;
  bool operator==(const SystemCall&) const = default;
};

}  // namespace wb
