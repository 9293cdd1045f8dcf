// The bridge to the phone's Java layer: create Java objects by class name, call their methods and
// static methods by name with boolean, int, string or object arguments, read static fields.
//
// On the desktop the Java classes are native stand-ins registered under the Java class names
// (JavaBridge::RegisterClass). A stand-in is either a JavaStandInClass built from a table of
// named functions, or a class of its own derived from JavaClassImpl / JavaInstanceImpl.
// The engine registers "engine.DesktopActivity" and the player class "engine.Player", whose
// static field "currentActivity" is the running activity (also JavaBridge::CurrentActivity()).
//
// Every failure reaches the caller as a JavaException whose what() reads like the Java one:
// "ClassNotFoundException: x.Y", "NoSuchMethodError: x.Y.Show(boolean)", "ClassCastException:
// ...", "NullPointerException: ...", or the stand-in's own message for an exception it raised
// (a non-Java exception from a stand-in becomes "RuntimeException: <its what()>").
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaValue;
class JavaInstanceImpl;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// [SECTION] Game side: object handle
// A reference to a Java object; copies refer to the same object. A default one is Java null.
class JavaObject {
public:
    JavaObject() = default;
    // Creates an object of a registered class; throws JavaException when the class is unknown or
    // refuses the arguments.
    template <class... Args>
    explicit JavaObject(const std::string& className, const Args&... args);
    static JavaObject FromInstance(std::string className, std::shared_ptr<JavaInstanceImpl> instance);

    bool IsNull() const { return instance_ == nullptr; }
    explicit operator bool() const { return !IsNull(); }
    const std::string& ClassName() const { return className_; }
    JavaInstanceImpl* Instance() const { return instance_.get(); }  // stand-ins reading an argument

    // R: void, bool, int, std::string, JavaObject or JavaValue (any answer).
    template <class R = void, class... Args>
    R Call(const std::string& method, const Args&... args) const;

    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.instance_ == b.instance_; }

private:
    JavaValue CallWith(const std::string& method, const std::vector<JavaValue>& args) const;

    std::string className_;
    std::shared_ptr<JavaInstanceImpl> instance_;
};

// [SECTION] Values
enum class JavaType { None, Bool, Int, String, Object };

class JavaValue {
public:
    JavaValue() = default;  // no value: a void answer, or Java null
    JavaValue(bool v) : value_(v) {}
    JavaValue(int v) : value_(v) {}
    JavaValue(const char* v) : value_(std::string(v ? v : "")) {}
    JavaValue(std::string v) : value_(std::move(v)) {}
    JavaValue(JavaObject v);  // a null object is stored as no value

    JavaType Type() const { return static_cast<JavaType>(value_.index()); }
    std::string TypeName() const;  // "boolean", "int", "java.lang.String", the class name, "null"

    // Each throws JavaException ("ClassCastException: ...") when the value is of another type.
    bool AsBool() const;
    int AsInt() const;
    const std::string& AsString() const;
    JavaObject AsObject() const;  // no value reads as a null object

    friend bool operator==(const JavaValue&, const JavaValue&) = default;

private:
    std::variant<std::monostate, bool, int, std::string, JavaObject> value_;
};

std::string JavaTypeName(JavaType type);  // "boolean", ... ; "void" for None

// [SECTION] Stand-in side
// A stand-in instance. Call() throws JavaException for a method it does not have.
class JavaInstanceImpl {
public:
    virtual ~JavaInstanceImpl() = default;
    virtual JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) = 0;
};

// A stand-in class. The defaults answer "NoSuchMethodError" / "NoSuchFieldError", so a class
// overrides only what it offers.
class JavaClassImpl {
public:
    virtual ~JavaClassImpl() = default;
    virtual std::shared_ptr<JavaInstanceImpl> Construct(const std::vector<JavaValue>& args);
    virtual JavaValue CallStatic(const std::string& method, const std::vector<JavaValue>& args);
    virtual JavaValue GetStaticField(const std::string& field);
};

// A stand-in class made from named functions. Every instance shares the table; state lives in
// what the functions capture. A method given with parameter types is found only for arguments of
// those types, as a Java signature would be; one given without types takes any arguments.
class JavaStandInClass : public JavaClassImpl, public std::enable_shared_from_this<JavaStandInClass> {
public:
    using Args = std::vector<JavaValue>;
    using Function = std::function<JavaValue(const Args&)>;
    using Signature = std::vector<JavaType>;

    explicit JavaStandInClass(std::string className);

    // Without a constructor the class has Java's default one: no arguments.
    JavaStandInClass& Constructor(Signature params, std::function<void(const Args&)> fn = {});
    JavaStandInClass& Method(std::string name, Function fn);
    JavaStandInClass& Method(std::string name, Signature params, Function fn);
    JavaStandInClass& StaticMethod(std::string name, Function fn);
    JavaStandInClass& StaticMethod(std::string name, Signature params, Function fn);
    JavaStandInClass& StaticField(std::string name, std::function<JavaValue()> get);

    const std::string& ClassName() const { return className_; }
    JavaValue CallMethod(const std::string& method, const Args& args) const;  // what instances run

    std::shared_ptr<JavaInstanceImpl> Construct(const Args& args) override;
    JavaValue CallStatic(const std::string& method, const Args& args) override;
    JavaValue GetStaticField(const std::string& field) override;

private:
    struct Entry {
        std::optional<Signature> params;
        Function fn;
    };
    JavaValue Dispatch(const std::multimap<std::string, Entry>& table, const std::string& method,
                       const Args& args) const;

    std::string className_;
    Signature constructorParams_;
    std::function<void(const Args&)> constructorFn_;
    std::multimap<std::string, Entry> methods_;
    std::multimap<std::string, Entry> staticMethods_;
    std::map<std::string, std::function<JavaValue()>> staticFields_;
};

// [SECTION] Registry
class JavaBridge {
public:
    static constexpr const char* kPlayerClass = "engine.Player";
    static constexpr const char* kActivityClass = "engine.DesktopActivity";

    static void RegisterClass(std::string className, std::shared_ptr<JavaClassImpl> impl);  // replaces
    static void UnregisterClass(const std::string& className);
    static std::shared_ptr<JavaClassImpl> FindClass(const std::string& className);  // null if absent
    static void RegisterEngineClasses();  // (re)registers the activity and player classes

    static JavaObject CurrentActivity();  // throws JavaException as JavaClass would
};

// [SECTION] Game side: class handle
class JavaClass {
public:
    explicit JavaClass(std::string className);  // throws "ClassNotFoundException: ..."

    const std::string& ClassName() const { return className_; }
    template <class R = void, class... Args>
    R CallStatic(const std::string& method, const Args&... args) const;
    template <class R>
    R GetStatic(const std::string& field) const;

private:
    JavaValue CallStaticWith(const std::string& method, const std::vector<JavaValue>& args) const;
    JavaValue GetStaticWith(const std::string& field) const;

    std::string className_;
    std::shared_ptr<JavaClassImpl> impl_;
};

// [SECTION] Templates
namespace detail {

std::shared_ptr<JavaInstanceImpl> ConstructJava(const std::string& className, const std::vector<JavaValue>& args);
[[noreturn]] void ThrowWrongResult(const std::string& what, const JavaValue& got, JavaType expected);

template <class T>
JavaValue ToJavaArg(const T& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, std::string> ||
                  std::is_same_v<D, JavaObject> || std::is_same_v<D, JavaValue>) {
        return JavaValue(v);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return JavaValue(static_cast<const char*>(v));
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        return JavaValue(std::string(v));
    } else {
        static_assert(sizeof(T) == 0, "Java arguments are bool, int, strings and JavaObject");
    }
}

template <class... Args>
std::vector<JavaValue> ToJavaArgs(const Args&... args) {
    return std::vector<JavaValue>{ToJavaArg(args)...};
}

template <class R>
R FromJavaResult(const JavaValue& v, const std::string& what) {
    if constexpr (std::is_void_v<R>) {
        if (v.Type() != JavaType::None) ThrowWrongResult(what, v, JavaType::None);
    } else if constexpr (std::is_same_v<R, JavaValue>) {
        return v;
    } else if constexpr (std::is_same_v<R, bool>) {
        if (v.Type() != JavaType::Bool) ThrowWrongResult(what, v, JavaType::Bool);
        return v.AsBool();
    } else if constexpr (std::is_same_v<R, int>) {
        if (v.Type() != JavaType::Int) ThrowWrongResult(what, v, JavaType::Int);
        return v.AsInt();
    } else if constexpr (std::is_same_v<R, std::string>) {
        if (v.Type() != JavaType::String) ThrowWrongResult(what, v, JavaType::String);
        return v.AsString();
    } else if constexpr (std::is_same_v<R, JavaObject>) {
        if (v.Type() != JavaType::Object && v.Type() != JavaType::None) ThrowWrongResult(what, v, JavaType::Object);
        return v.AsObject();
    } else {
        static_assert(sizeof(R) == 0, "Java results are void, bool, int, std::string, JavaObject or JavaValue");
    }
}

}  // namespace detail

template <class... Args>
JavaObject::JavaObject(const std::string& className, const Args&... args)
    : className_(className), instance_(detail::ConstructJava(className, detail::ToJavaArgs(args...))) {}

template <class R, class... Args>
R JavaObject::Call(const std::string& method, const Args&... args) const {
    const JavaValue result = CallWith(method, detail::ToJavaArgs(args...));
    return detail::FromJavaResult<R>(result, className_ + "." + method);
}

template <class R, class... Args>
R JavaClass::CallStatic(const std::string& method, const Args&... args) const {
    const JavaValue result = CallStaticWith(method, detail::ToJavaArgs(args...));
    return detail::FromJavaResult<R>(result, className_ + "." + method);
}

template <class R>
R JavaClass::GetStatic(const std::string& field) const {
    static_assert(!std::is_void_v<R>, "a static field has a value");
    return detail::FromJavaResult<R>(GetStaticWith(field), className_ + "." + field);
}

}  // namespace engine
