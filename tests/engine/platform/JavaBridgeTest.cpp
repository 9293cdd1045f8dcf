#include "engine/platform/JavaBridge.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using Args = JavaStandInClass::Args;
using T = JavaType;

// The name is also part of the messages expected below, so changing it means changing those too.
constexpr const char* kAds = "test.bridge.AdManager";

// A small ad manager stand-in: what it was given is recorded in `calls`.
class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto ads = std::make_shared<JavaStandInClass>(kAds);
        // The lambdas capture the fixture, so the class must not be called through once the test
        // has ended. An empty answer stands for void.
        ads->Method("Init", {T::Object}, [this](const Args& a) -> JavaValue {
               calls.push_back("Init " + a[0].AsObject().ClassName());
               return {};
           })
            .Method("ShowAds", {T::Bool}, [this](const Args& a) -> JavaValue {
                // The argument is only recorded. The answer comes from the ready flag, so a call
                // with false can still return true.
                calls.push_back(std::string("ShowAds ") + (a[0].AsBool() ? "true" : "false"));
                return ready;
            })
            .Method("LogLevel", {T::String, T::String, T::String}, [this](const Args& a) -> JavaValue {
                calls.push_back("LogLevel " + a[0].AsString() + "," + a[1].AsString() + "," + a[2].AsString());
                return {};
            })
            .Method("Name", {}, [](const Args&) -> JavaValue { return std::string("ads"); })
            .Method("Count", {}, [](const Args&) -> JavaValue { return 3; })
            .Method("Self", {}, [](const Args&) -> JavaValue { return JavaObject(); })
            .Method("Throws", [](const Args&) -> JavaValue { throw std::runtime_error("boom"); })
            .Method("ThrowsJava", [](const Args&) -> JavaValue {
                throw JavaException("IllegalStateException: not ready");
            })
            .Method("ThrowsOther", [](const Args&) -> JavaValue { throw 42; })
            .StaticMethod("GetVideoStatus", {}, [this](const Args&) -> JavaValue { return ready; })
            .StaticField("instances", [] { return JavaValue(1); });
        JavaBridge::RegisterClass(kAds, ads);
    }
    void TearDown() override {
        // Removing the class keeps later lookups away from lambdas that point to this fixture. The
        // engine's classes are registered again because one failure case takes the player class
        // out.
        JavaBridge::UnregisterClass(kAds);
        JavaBridge::RegisterEngineClasses();
    }

    std::vector<std::string> calls;
    bool ready = true;
};

TEST_F(JavaBridgeTest, CallsReachTheStandInWithTheirArgumentsAndAnswers) {
    const JavaObject activity = JavaBridge::CurrentActivity();
    JavaObject ads(kAds);
    ads.Call("Init", activity);
    EXPECT_TRUE(ads.Call<bool>("ShowAds", false));
    ready = false;
    EXPECT_FALSE(ads.Call<bool>("ShowAds", true));
    // A literal, a std::string and a string_view must all arrive as Java strings, and text outside
    // ASCII must come through unchanged.
    ads.Call("LogLevel", "关卡", std::string("Enter"), std::string_view("3"));
    EXPECT_EQ(ads.Call<std::string>("Name"), "ads");
    EXPECT_EQ(ads.Call<int>("Count"), 3);
    // A null object is a valid answer here and not an error. Only calling a method on it fails.
    EXPECT_TRUE(ads.Call<JavaObject>("Self").IsNull());
    EXPECT_EQ(calls, (std::vector<std::string>{"Init engine.DesktopActivity", "ShowAds false", "ShowAds true",
                                               "LogLevel 关卡,Enter,3"}));

    const JavaClass adsClass(kAds);
    // The flag is still false from above, so the static call reads the same state as the object's
    // method.
    EXPECT_FALSE(adsClass.CallStatic<bool>("GetVideoStatus"));
    EXPECT_EQ(adsClass.GetStatic<int>("instances"), 1);
}

TEST_F(JavaBridgeTest, CurrentActivityIsTheOnePlayerActivity) {
    const JavaObject activity = JavaBridge::CurrentActivity();
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(activity.ClassName(), JavaBridge::kActivityClass);
    // The activity from the helper and the one in the player class's static field must compare
    // equal.
    EXPECT_EQ(JavaClass("engine.Player").GetStatic<JavaObject>("currentActivity"), activity);
    EXPECT_EQ(activity.Call<std::string>("getPackageName"), "engine.desktop");
}

TEST_F(JavaBridgeTest, ReplacingAClassServesNewObjectsFromTheNewStandIn) {
    // Created before the swap, this object goes on answering from the class it was made from,
    // while a new object under the same name gets the replacement.
    JavaObject before(kAds);
    auto replacement = std::make_shared<JavaStandInClass>(kAds);
    replacement->Method("Name", {}, [](const Args&) -> JavaValue { return std::string("replacement"); });
    JavaBridge::RegisterClass(kAds, replacement);
    EXPECT_EQ(JavaObject(kAds).Call<std::string>("Name"), "replacement");
    EXPECT_EQ(before.Call<std::string>("Name"), "ads") << "an existing object keeps its class";
}

// The message is only a prefix, so a row can give just the exception name, such as
// "ClassCastException:", where the remaining text is not fixed.
struct Failure {
    const char* what;
    std::function<void()> run;
    std::string message;  // what() must start with this
};

// Every way a Java call can fail reaches the caller as one catchable exception with a message
// worth logging; none escapes as another exception type or crashes.
TEST_F(JavaBridgeTest, EveryFailureIsAReadableJavaException) {
    // The rows run in order against one registry. The last one removes the player class, so rows
    // that need the current activity must stand before it. Signatures in the messages are built
    // from the arguments passed: Missing called with 1 reads Missing(int), and a literal reads
    // java.lang.String.
    const Failure failures[] = {
        {"unknown class for an object", [] { JavaObject("no.such.Class"); },
         "ClassNotFoundException: no.such.Class"},
        {"unknown class for statics", [] { JavaClass("no.such.Class"); }, "ClassNotFoundException: no.such.Class"},
        {"unknown method", [] { JavaObject(kAds).Call("Missing", 1); },
         "NoSuchMethodError: test.bridge.AdManager.Missing(int)"},
        {"wrong argument type", [] { JavaObject(kAds).Call<bool>("ShowAds", "yes"); },
         "NoSuchMethodError: test.bridge.AdManager.ShowAds(java.lang.String)"},
        {"wrong argument count", [] { JavaObject(kAds).Call<bool>("ShowAds"); },
         "NoSuchMethodError: test.bridge.AdManager.ShowAds()"},
        {"constructor arguments", [] { JavaObject(kAds, true); },
         "NoSuchMethodError: test.bridge.AdManager.<init>(boolean)"},
        {"exception inside the stand-in", [] { JavaObject(kAds).Call<bool>("Throws"); }, "RuntimeException: boom"},
        {"Java exception inside the stand-in", [] { JavaObject(kAds).Call<bool>("ThrowsJava"); },
         "IllegalStateException: not ready"},
        {"non-standard exception inside the stand-in", [] { JavaObject(kAds).Call("ThrowsOther"); },
         "RuntimeException:"},
        {"void answer read as boolean", [] { JavaObject(kAds).Call<bool>("Init", JavaBridge::CurrentActivity()); },
         "ClassCastException: test.bridge.AdManager.Init answered null, expected boolean"},
        {"boolean answer to a void call", [] { JavaObject(kAds).Call("ShowAds", false); },
         "ClassCastException: test.bridge.AdManager.ShowAds answered boolean, expected void"},
        {"string answer read as int", [] { JavaObject(kAds).Call<int>("Name"); }, "ClassCastException:"},
        {"stand-in reading an argument as the wrong type",
         [] {
             auto cls = std::make_shared<JavaStandInClass>("test.bridge.Loose");
             // Registered without a list of parameter types, this method accepts the string, so
             // the mismatch appears only when the lambda reads it as a boolean.
             cls->Method("Take", [](const Args& a) -> JavaValue { return a.at(0).AsBool(); });
             JavaBridge::RegisterClass("test.bridge.Loose", cls);
             JavaObject("test.bridge.Loose").Call<bool>("Take", "text");
         },
         "ClassCastException: java.lang.String cannot be cast to boolean"},
        {"call on a null object", [] { JavaObject().Call("Init"); }, "NullPointerException:"},
        {"unknown static method", [] { JavaClass(kAds).CallStatic<bool>("Missing"); },
         "NoSuchMethodError: test.bridge.AdManager.Missing()"},
        {"unknown static field", [] { JavaClass(kAds).GetStatic<JavaObject>("nofield"); },
         "NoSuchFieldError: test.bridge.AdManager.nofield"},
        {"class offering nothing",
         [] {
             // The plain base class offers no constructor, so even creating an object from it
             // fails.
             JavaBridge::RegisterClass("test.bridge.Empty", std::make_shared<JavaClassImpl>());
             JavaObject("test.bridge.Empty");
         },
         "NoSuchMethodError: <init>()"},
        {"player class missing",
         [] {
             JavaBridge::UnregisterClass(JavaBridge::kPlayerClass);
             JavaBridge::CurrentActivity();
         },
         "ClassNotFoundException: engine.Player"},
    };
    for (const auto& f : failures) {
        // Each row is caught on its own, so one wrong failure does not hide the rows after it.
        // JavaException is tried first, and whatever else is thrown counts as a test failure.
        try {
            f.run();
            ADD_FAILURE() << f.what << ": no exception";
        } catch (const JavaException& e) {
            // Searching backwards from position 0 can only match at the start, so a result of 0
            // means that the text begins with the expected message.
            EXPECT_EQ(std::string(e.what()).rfind(f.message, 0), 0u) << f.what << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << f.what << ": not a JavaException";
        }
    }
    // TearDown removes only the ad manager, so the classes registered by rows of the table are
    // taken out here.
    JavaBridge::UnregisterClass("test.bridge.Loose");
    JavaBridge::UnregisterClass("test.bridge.Empty");
}

}  // namespace
}  // namespace engine
