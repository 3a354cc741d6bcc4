// Object templates of downloaded content: any text builds a tree or is refused, leaving nothing.
#include "fuzz/fuzz_input.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"

namespace kx::fuzz {
namespace {

// Gives the codec an enumeration to read and write, next to the plain kinds.
enum class Mode { Off, On };

// A component with fields of many kinds (numbers, text, lists, vector, colour, enumeration,
// references), so that a template's text can reach the property reading for each of them once
// FuzzEngine has registered them.
class Gadget : public Component {
public:
    int m_Count = 0;
    std::int64_t m_Id = 0;
    float m_Ratio = 0;
    double m_Amount = 0;
    bool m_On = false;
    std::string m_Label;
    std::vector<int> m_Numbers;
    std::vector<float> m_Weights;
    std::vector<std::string> m_Names;
    Vector2 m_Size;
    Color m_Tint;
    Mode m_Mode = Mode::Off;
    // The two references differ in kind: one names an object, the other a component of this same
    // type.
    Ref<GameObject> m_Target;
    Ref<Gadget> m_Twin;
};

Engine& FuzzEngine() {
    // The initialiser of a static local runs once, so Gadget is registered a single time and
    // before the engine exists. The engine is never deleted, and every input shares it.
    static Engine* engine = [] {
        TypeRegistry::Instance()
            .Register<Gadget>("Fuzz.Gadget")
            .Property("m_Count", &Gadget::m_Count)
            .Property("m_Id", &Gadget::m_Id)
            .Property("m_Ratio", &Gadget::m_Ratio)
            .Property("m_Amount", &Gadget::m_Amount)
            .Property("m_On", &Gadget::m_On)
            .Property("m_Label", &Gadget::m_Label)
            .Property("m_Numbers", &Gadget::m_Numbers)
            .Property("m_Weights", &Gadget::m_Weights)
            .Property("m_Names", &Gadget::m_Names)
            .Property("m_Size", &Gadget::m_Size)
            .Property("m_Tint", &Gadget::m_Tint)
            .Property("m_Mode", &Gadget::m_Mode)
            .Property("m_Target", &Gadget::m_Target)
            .Property("m_Twin", &Gadget::m_Twin);
        return new Engine();
    }();
    return *engine;
}

}  // namespace
}  // namespace kx::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::Log::SetConsoleEnabled(false);
    kx::fuzz::FuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::Engine& engine = kx::fuzz::FuzzEngine();
    // A refused text arrives here as an exception and counts as a normal outcome; one not derived
    // from std::exception would still end the run.
    try {
        auto root = kx::ObjectTemplate::FromJson(kx::fuzz::Text(data, size), "Fuzz")->Instantiate();
        if (root) engine.Destroy(*root);
    } catch (const std::exception&) {
    }
    // Runs after a refused text too, so that objects left by a half-built tree are counted as
    // well.
    engine.Step(0);
    kx::fuzz::Require(engine.objectCount() == 0, "nothing is left once the tree is destroyed");
    return 0;
}
