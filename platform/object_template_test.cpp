/*
 * Covers templates from JSON and from builders, deep copies of live trees, and the rule that a
 * failed instantiation leaves the scene as it was. The JSON names its component types, so Door and
 * Latch are registered during static initialisation, before a test needs them. The tests create an
 * Engine before they instantiate, because the objects are built in the current engine. Awake
 * serves as the probe for hook timing: Door notes it per instance, and Hinge counts it across
 * instances.
 */
#include "platform/object_template.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/property_codec.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace kx {
namespace {

// Its registered fields cover a number, a string, an object reference and a component reference.
// The awoken flag is not registered, so a template cannot set it.
class Door : public Component {
public:
    int m_Width = 0;
    std::string m_Label;
    Ref<GameObject> m_Handle;
    Ref<Door> m_Twin;
    bool awoken = false;
    void Awake() override { awoken = true; }
};

// A property value whose reading throws something that is not an exception.
struct Stubborn {};

}  // namespace

// Has to appear before the registration of Latch::m_Stubborn uses this codec, and in namespace kx
// itself, which is why the unnamed namespace is closed and reopened around it.
template <>
struct PropertyCodec<Stubborn> {
    static constexpr const char* name = "stubborn";
    // An int does not derive from std::exception, so it passes the typed handlers and reaches the
    // catch-all in Instantiate.
    static void FromJson(Stubborn&, const nlohmann::json&, const ReferenceResolver&) { throw 42; }
};

namespace {

class Latch : public Component {
public:
    Stubborn m_Stubborn;
};

// The variable exists for its initialiser: the lambda is called on the spot and registers both
// types.
const bool registered = [] {
    TypeRegistry::Instance().Register<Latch>("Test.Latch").Property("m_Stubborn", &Latch::m_Stubborn);
    auto door = TypeRegistry::Instance().Register<Door>("Test.Door");
    // Registered apart from the other fields because it carries an access level and a marker,
    // which the first test reads back.
    door.Property("m_Label", &Door::m_Label, PropertyAccess::Private, {"SerializeField"});
    KX_PROPERTIES(door, m_Width, m_Handle, m_Twin);
    return true;
}();

// The root's properties refer to Knob, a child created after the root's own component, so they
// resolve only if values wait for the whole tree.
const char* kDoorTemplate = R"({
  "name": "Door",
  "components": [{"type": "Test.Door", "properties": {
      "m_Width": 3, "m_Label": "front", "m_Handle": {"ref": "Knob"},
      "m_Twin": {"ref": "Knob", "component": "Test.Door"}}}],
  "children": [{"name": "Knob", "components": [{"type": "Test.Door"}]}]
})";

TEST(ObjectTemplate, BuildsTreeWithPropertiesAndReferences) {
    Engine engine;
    auto tmpl = ObjectTemplate::FromJson(kDoorTemplate, "Door");
    auto door = tmpl->Instantiate();
    auto d = door->GetComponent<Door>();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->awoken);
    EXPECT_EQ(d->m_Width, 3);
    EXPECT_EQ(d->m_Label, "front");
    EXPECT_EQ(d->m_Handle.get(), door->Find("Knob"));
    // Both objects carry a Door; the twin must be the one on Knob, not the root's own.
    EXPECT_EQ(d->m_Twin.get(), door->Find("Knob")->GetComponent<Door>().get());
    auto* prop = d->typeInfo()->FindProperty("m_Label");
    EXPECT_EQ(prop->access, PropertyAccess::Private);
    EXPECT_TRUE(prop->HasMarker("SerializeField"));
}

TEST(ObjectTemplate, RefusesUnknownTypesAndPropertiesLeavingNothing) {
    // The rows fail at different stages. No.Such fails on a child while the tree is being built,
    // when its parent already exists; the property rows fail later, with the tree complete.
    // 4294967296 is 2 to the power 32, which would wrap to 0 in a 32-bit int.
    struct Case { const char* json; const char* wantInError; } cases[] = {
        {R"({"name":"X","children":[{"name":"Y","components":[{"type":"No.Such"}]}]})", "No.Such"},
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Nope":1}}]})", "m_Nope"},
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Width":"wide"}}]})", "m_Width"},
        // Numbers an int cannot hold are refused, naming the field, never converted.
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Width":1e300}}]})", "m_Width"},
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Width":4294967296}}]})", "m_Width"},
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Width":2.5}}]})", "m_Width"},
        {R"({"name":"X","transform":{"localPosition":[1e300,0,0]}})", "localPosition"},
        {R"({"name":"X","components":[{"type":"Test.Door","properties":{"m_Handle":{"ref":"Gone"}}}]})", "Gone"},
        {R"({"name":"X","children":[{"name":"Y","components":[{"type":"Test.Latch","properties":{"m_Stubborn":1}}]}]})",
         "unknown exception"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.json);
        Engine engine;
        try {
            ObjectTemplate::FromJson(c.json)->Instantiate();
            ADD_FAILURE() << "no error";
        } catch (const InvalidArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.wantInError), std::string::npos) << e.what();
        }
        // The roots must be empty straight after the failure, while the object count is read after
        // a step.
        EXPECT_TRUE(engine.RootObjects().empty());
        engine.Step(0.1);
        EXPECT_EQ(engine.objectCount(), 0u);
    }
}

TEST(ObjectTemplate, DeepCopyRemapsReferencesInsideTheCopy) {
    Engine engine;
    auto outside = GameObject::Create("Outside");
    auto original = ObjectTemplate::FromJson(kDoorTemplate)->Instantiate();
    // Differs from the 3 in the template, so finding 7 in the copy shows that live values are
    // copied, not the template's.
    original->GetComponent<Door>()->m_Width = 7;
    auto knobDoor = original->Find("Knob")->GetComponent<Door>();
    knobDoor->m_Handle = outside;  // points outside the copied tree: kept
    auto copy = Instantiate(*original);
    EXPECT_EQ(copy->name(), "Door(Clone)");
    auto d = copy->GetComponent<Door>();
    EXPECT_EQ(d->m_Width, 7);
    EXPECT_EQ(d->m_Handle.get(), copy->Find("Knob"));
    EXPECT_EQ(d->m_Twin.get(), copy->Find("Knob")->GetComponent<Door>().get());
    EXPECT_EQ(copy->Find("Knob")->GetComponent<Door>()->m_Handle.get(), outside.get());
}

TEST(ObjectTemplate, BuilderTemplates) {
    Engine engine;
    auto tmpl = ObjectTemplate::FromBuilder([] {
        auto go = GameObject::Create("Built");
        auto door = go->AddComponent<Door>();
        door->m_Width = 9;
        EXPECT_FALSE(door->awoken);  // hooks wait until the whole tree is built
        // Not part of the returned tree, yet its Awake must have run as well once Instantiate
        // returns.
        GameObject::Create("Side")->AddComponent<Door>();
        return go;
    });
    Resources::RegisterTemplate("Prefabs/Built", tmpl);
    auto parent = GameObject::Create("Parent");
    auto go = Resources::LoadTemplate("Prefabs/Built")->Instantiate(parent.get());
    EXPECT_EQ(go->GetComponent<Door>()->m_Width, 9);
    EXPECT_TRUE(go->GetComponent<Door>()->awoken);
    // The builder sets no parent; Instantiate attaches the returned root.
    EXPECT_EQ(go->parent(), parent.get());
    EXPECT_TRUE(engine.FindObject("Side")->GetComponent<Door>()->awoken);
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Missing"), nullptr);
}

// Counts the hooks that ran on any instance.
class Hinge : public Component {
public:
    // Shared by all instances, so it is set back to 0 at the start of each case.
    inline static int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST(ObjectTemplate, FailingBuilderIsRefusedLeavingNothing) {
    // Leaves three Hinges behind: on a root, on its child and on a separate object. Removing only
    // the root's tree would therefore not be enough.
    auto halfBuild = [] {
        auto root = GameObject::Create("Half");
        root->AddComponent<Hinge>();
        auto child = GameObject::Create("Child");
        child->SetParent(root.get());
        child->AddComponent<Hinge>();
        GameObject::Create("Side")->AddComponent<Hinge>();
        return root;
    };
    struct Case { const char* name; ObjectTemplate::Builder builder; const char* wantInError; } cases[] = {
        {"throws an exception", [&] {
             halfBuild();
             throw std::runtime_error("no hinges left");
             // Never reached, but it gives the lambda its return type. Without it the lambda would
             // return void and would not convert to Builder.
             return Ref<GameObject>();
         }, "no hinges left"},
        {"throws something else", [&] { halfBuild(); throw 7; return Ref<GameObject>(); }, "unknown exception"},
        {"returns nothing", [&] { halfBuild(); return Ref<GameObject>(); }, "no object"},
        {"an inner template fails", [&] {
             // The inner template fails after the outer builder has made its objects, so the
             // failure has to undo both levels, and the message must name the outer template too.
             auto root = halfBuild();
             ObjectTemplate::FromJson(R"({"name":"Inner","components":[{"type":"No.Such"}]})", "Inner")
                 ->Instantiate(root.get());
             return root;
         }, "No.Such"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Hinge::awakes = 0;
        // Created before the instantiation starts, so it must survive the failure, without
        // children.
        auto outside = GameObject::Create("Outside");
        auto tmpl = ObjectTemplate::FromBuilder(c.builder, "Prefabs/Broken");
        try {
            tmpl->Instantiate(outside.get());
            ADD_FAILURE() << "no error";
        } catch (const InvalidArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("Prefabs/Broken"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.wantInError), std::string::npos) << e.what();
        }
        // Checked here and again after the step, so that hooks merely postponed to the next frame
        // would be noticed.
        EXPECT_EQ(Hinge::awakes, 0);
        ASSERT_EQ(engine.RootObjects(), std::vector<GameObject*>{outside.get()});
        EXPECT_EQ(outside->childCount(), 0u);
        engine.Step(0.1);
        // The one object left is Outside.
        EXPECT_EQ(engine.objectCount(), 1u);
        EXPECT_EQ(Hinge::awakes, 0);
    }
}

}  // namespace
}  // namespace kx
