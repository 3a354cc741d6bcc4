#include "foundation/game_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace KXCommon {
namespace {

using kx::PropertyAccess;

struct IBar {
    virtual ~IBar() = default;
};
struct Bar : IBar {};
struct Clock {};

struct Consumer {
    virtual ~Consumer() = default;
    std::shared_ptr<IBar> bar;
    std::shared_ptr<Clock> clock;
    int level = 0;
    std::string title;
    void SetTitle(const std::string& t) { title = t; }
};
struct Special : Consumer {};

struct Hidden {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Clock> secret;
};
struct BadName {
    int level = 0;
};
struct Abstract {};

// Base declares A and B; Mid hides B; Leaf hides A and B, with B also on Leaf's grandparent.
struct Base {
    int a = 0, b = 0, privateOne = 0;
};
struct Mid : Base {
    int b2 = 0;
};
struct Leaf : Mid {
    int a3 = 0, b3 = 0;
};

struct Ctors {
    Ctors() = default;
    explicit Ctors(int) {}
    Ctors(int, std::string) {}
    explicit Ctors(std::string) {}
};

struct TwoSingles {
    explicit TwoSingles(int) {}
    explicit TwoSingles(std::string) {}
};
struct Fewest {
    Fewest(int, int) {}
    explicit Fewest(std::string) {}
    explicit Fewest(int) {}
};

void RegisterTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = kx::TypeRegistry::Instance();
    r.Register<Consumer>("Tests.Consumer")
        .Constructor<>()
        .Settable("Bar", &Consumer::bar, PropertyAccess::Public, {Injectable()})
        .Settable("Level", &Consumer::level, PropertyAccess::Public, {Injectable("level")})
        .Settable("Title", &Consumer::SetTitle, PropertyAccess::Public, {Injectable("title")})
        .Settable("Clock", &Consumer::clock, PropertyAccess::Public, {Injectable()});
    r.Register<Special>("Tests.Special").Base<Consumer>().Constructor<>();
    r.Register<Hidden>("Tests.Hidden")
        .Constructor<>()
        .Settable("Clock", &Hidden::clock, PropertyAccess::Public, {Injectable()})
        .Settable("Secret", &Hidden::secret, PropertyAccess::Protected, {Injectable()});
    r.Register<BadName>("Tests.BadName").Constructor<>().Settable("Level", &BadName::level, PropertyAccess::Public, {Injectable(5)});
    r.Register<Abstract>("Tests.Abstract").Constructor<>(PropertyAccess::Private);
    r.Register<Base>("Tests.Base")
        .Constructor<>()
        .Settable("A", &Base::a, PropertyAccess::Public, {Injectable("base.a")})
        .Settable("B", &Base::b, PropertyAccess::Public, {Injectable("base.b")})
        .Settable("P", &Base::privateOne, PropertyAccess::Private, {Injectable()});
    r.Register<Mid>("Tests.Mid").Base<Base>().Constructor<>().Settable("B", &Mid::b2, PropertyAccess::Public, {Injectable("mid.b")});
    r.Register<Leaf>("Tests.Leaf")
        .Base<Mid>()
        .Constructor<>()
        .Settable("A", &Leaf::a3, PropertyAccess::Public, {Injectable("leaf.a")})
        .Settable("B", &Leaf::b3, PropertyAccess::Public, {Injectable("leaf.b")});
    r.Register<Ctors>("Tests.Ctors")
        .Constructor<int>(PropertyAccess::Public, {Name("count")})
        .Constructor<std::string>()
        .Constructor<int, std::string>(PropertyAccess::Public, {Name("n"), {}}, {Construct()})
        .Constructor<>(PropertyAccess::Protected);
    r.Register<TwoSingles>("Tests.TwoSingles").Constructor<int>().Constructor<std::string>();
    r.Register<Fewest>("Tests.Fewest").Constructor<int, int>().Constructor<std::string>().Constructor<int>();
}

struct ContextTest : ::testing::Test {
    void SetUp() override { RegisterTestTypes(); }
    GameContextImpl context;
};

template <class E, class F>
std::string Raised(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    ADD_FAILURE() << "nothing raised";
    return {};
}

TEST_F(ContextTest, FirstRegistrationWinsAndLookupsTestTheirType) {
    auto x = std::make_shared<Bar>(), y = std::make_shared<Bar>();
    context.Register("svc", x);
    context.Register("svc", y);
    EXPECT_EQ(context.Retrieve<std::shared_ptr<Bar>>("svc"), x);
    EXPECT_EQ(context.Retrieve<std::shared_ptr<Clock>>("svc"), nullptr);  // not a Clock: the default
    EXPECT_EQ(context.Retrieve<int>("svc"), 0);
    EXPECT_EQ(std::any_cast<std::shared_ptr<Bar>>(context.Retrieve("svc")), x);  // untested form

    context.Register<std::shared_ptr<IBar>>(x);  // typed by the type argument, not the object
    EXPECT_EQ(context.Retrieve<std::shared_ptr<IBar>>(), x);
    EXPECT_THAT(Raised<kx::KeyNotFoundError>([&] { context.Retrieve<std::shared_ptr<Bar>>(); }),
                ::testing::HasSubstr("std::shared_ptr<KXCommon::(anonymous namespace)::Bar>"));
    EXPECT_TRUE(context.Retrieve(typeid(std::shared_ptr<IBar>)).has_value());

    context.Register("level", 7);  // a value is boxed
    EXPECT_EQ(context.Retrieve<int>("level"), 7);
    context.Unregister("level");
    context.Unregister("level");
    context.Register("level", 8);
    EXPECT_EQ(context.Retrieve<int>("level"), 8);
    context.Unregister<std::shared_ptr<IBar>>();
    EXPECT_THROW(context.Retrieve<std::shared_ptr<IBar>>(), kx::KeyNotFoundError);
}

TEST_F(ContextTest, AbsentEmptyKeysAndTheVoidType) {
    EXPECT_THAT(Raised<kx::KeyNotFoundError>([&] { context.Retrieve("nope"); }), ::testing::HasSubstr("\"nope\""));
    EXPECT_THROW(context.Retrieve<int>("nope"), kx::KeyNotFoundError);
    EXPECT_THROW(context.Register("", 1), kx::InvalidArgumentError);
    EXPECT_THROW(context.Retrieve(""), kx::InvalidArgumentError);
    EXPECT_THROW(context.Unregister(""), kx::InvalidArgumentError);
    EXPECT_THROW(context.Retrieve(typeid(void)), kx::InvalidArgumentError);
}

TEST_F(ContextTest, ResolveByNameThenByDeclaredType) {
    auto bar = std::make_shared<Bar>();
    auto clock = std::make_shared<Clock>();
    context.Register<std::shared_ptr<IBar>>(bar);
    context.Register(clock);
    context.Register("level", 3);
    context.Register("title", std::string("hello"));
    Special target;
    Consumer* asBase = &target;
    context.Resolve(asBase);  // the run-time type's record
    EXPECT_EQ(target.bar, bar);
    EXPECT_EQ(target.clock, clock);
    EXPECT_EQ(target.level, 3);
    EXPECT_EQ(target.title, "hello");
    EXPECT_THROW(context.Resolve(static_cast<Consumer*>(nullptr)), kx::NullReferenceError);
}

TEST_F(ContextTest, ResolveFailuresKeepWhatWasSetBefore) {
    context.Register<std::shared_ptr<IBar>>(std::make_shared<Bar>());
    context.Register("level", 3);
    Consumer target;
    // The third marked property, "title", is absent.
    EXPECT_THAT(Raised<kx::KeyNotFoundError>([&] { context.Resolve(target); }),
                ::testing::AllOf(::testing::HasSubstr("\"title\""), ::testing::HasSubstr("Title")));
    EXPECT_TRUE(target.bar);
    EXPECT_EQ(target.level, 3);

    context.Register("title", 42);  // not a text
    EXPECT_THAT(Raised<kx::InvalidArgumentError>([&] { context.Resolve(target); }),
                ::testing::AllOf(::testing::HasSubstr("Title"), ::testing::HasSubstr("int")));

    GameContextImpl byClass;  // registered under the class, declared as the interface: not found
    byClass.Register(std::make_shared<Bar>());
    EXPECT_THAT(Raised<kx::KeyNotFoundError>([&] { byClass.Resolve(target); }), ::testing::HasSubstr("Bar"));

    BadName bad;
    context.Register("5", 1);
    EXPECT_THAT(Raised<kx::InvalidCastError>([&] { context.Resolve(bad); }), ::testing::HasSubstr("Level"));
}

TEST_F(ContextTest, NonPublicMarkedPropertyFailsBeforeAnythingIsSet) {
    context.Register(std::make_shared<Clock>());
    Hidden target;
    try {
        context.Resolve(target);
        ADD_FAILURE();
    } catch (const ReflectionException& e) {
        EXPECT_EQ(e.type, ReflectionExceptionType::CANNOT_INJECT_INTO_NONPUBLIC_SETTER);
        EXPECT_STREQ(e.what(), "The class Hidden has a non-public Injection setter Secret. Make the setter public to allow injection.");
    }
    EXPECT_FALSE(target.clock);
}

TEST_F(ContextTest, TypesWithoutAPublicConstructorCannotBeResolved) {
    struct Unregistered {} u;
    Abstract a;
    struct Case { std::function<void()> resolve; std::string type; } cases[] = {
        {[&] { context.Resolve(a); }, "Tests.Abstract"},
        {[&] { context.Resolve(u); }, "KXCommon::(anonymous namespace)::ContextTest_TypesWithoutAPublicConstructorCannotBeResolved_Test::TestBody()::Unregistered"},
    };
    for (const auto& c : cases) {
        for (int attempt = 0; attempt < 2; ++attempt) {  // nothing is cached: it fails again
            try {
                c.resolve();
                ADD_FAILURE() << c.type;
            } catch (const ReflectionException& e) {
                EXPECT_EQ(e.type, ReflectionExceptionType::CANNOT_REFLECT_INTERFACE);
                EXPECT_EQ(std::string(e.what()), "The reflector requires concrete classes.\nType " + c.type +
                                                     " has no constructor. Is it an interface?");
            }
        }
    }
}

TEST_F(ContextTest, SettersOwnFirstThenBasesWithHiding) {
    ReflectionMapper mapper;
    auto& record = dynamic_cast<ReflectedClass&>(mapper.Get(typeid(Leaf)));
    std::vector<std::string> got;
    for (const auto& s : record.Setters) got.push_back(s.propertyInfo->name + "=" + std::any_cast<std::string>(s.name));
    // Leaf's A stays: Base, which declares the other A, has no base. B is replaced in place by
    // Mid's, whose base has a public B, and Base's B leaves it so. Base's private P is not inherited.
    EXPECT_EQ(got, (std::vector<std::string>{"A=leaf.a", "B=mid.b"}));
    EXPECT_FALSE(record.PreGenerated);
    EXPECT_TRUE(dynamic_cast<ReflectedClass&>(mapper.Get(typeid(Leaf))).PreGenerated);
    EXPECT_THROW(mapper.Get(typeid(Base)), ReflectionException);  // its own private marked property
}

TEST_F(ContextTest, PreferredConstructor) {
    ReflectionMapper mapper;
    auto& ctors = dynamic_cast<ReflectedClass&>(mapper.Get(typeid(Ctors)));
    ASSERT_TRUE(ctors.Constructor);
    EXPECT_EQ(ctors.ConstructorParameters, (std::vector<std::type_index>{typeid(int), typeid(std::string)}));
    ASSERT_EQ(ctors.ConstructorParameterNames.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(ctors.ConstructorParameterNames[0]), "n");
    EXPECT_FALSE(ctors.ConstructorParameterNames[1].has_value());
    auto built = ctors.Constructor->invoke(std::vector<std::any>{5, std::string("x")});
    EXPECT_TRUE(std::any_cast<std::shared_ptr<Ctors>>(built));
    EXPECT_THROW(ctors.Constructor->invoke(std::vector<std::any>{5}), kx::InvalidArgumentError);


    // Without a marker: the fewest parameters, the first of equals.
    auto& two = dynamic_cast<ReflectedClass&>(mapper.Get(typeid(TwoSingles)));
    EXPECT_EQ(two.ConstructorParameters, std::vector<std::type_index>{typeid(int)});
    auto& fewest = dynamic_cast<ReflectedClass&>(mapper.Get(typeid(Fewest)));
    EXPECT_EQ(fewest.ConstructorParameters, std::vector<std::type_index>{typeid(std::string)});
}

TEST(GameContext, StaticFrontOverTheMainContext) {
    RegisterTestTypes();
    GameContext::Register("front.level", 11);
    GameContext::Register<std::string>("front.title", "t");
    GameContext::Register(std::make_shared<Clock>());
    EXPECT_EQ(GameContext::Retrieve<int>("front.level"), 11);
    EXPECT_EQ(std::any_cast<std::string>(GameContext::Retrieve("front.title")), "t");
    EXPECT_TRUE(GameContext::Retrieve<std::shared_ptr<Clock>>());
    EXPECT_EQ(&GameContext::Main(), &GameContext::Main());
    GameContext::Unregister("front.level");
    GameContext::Unregister<std::shared_ptr<Clock>>();
    EXPECT_THROW(GameContext::Retrieve("front.level"), kx::KeyNotFoundError);
    EXPECT_THROW(GameContext::Retrieve(typeid(std::shared_ptr<Clock>)), kx::KeyNotFoundError);
}

}  // namespace
}  // namespace KXCommon
