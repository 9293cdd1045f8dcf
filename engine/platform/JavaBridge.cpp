#include "engine/platform/JavaBridge.h"

#include <mutex>

namespace engine {
namespace {

// Builds the argument part of error messages from the values given, not from a declared signature:
// true and a null object give "(boolean, null)", and no arguments give "()".
std::string ArgTypes(const std::vector<JavaValue>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) out += ", ";
        out += args[i].TypeName();
    }
    return out + ")";
}

// Whatever a stand-in throws reaches the game as a JavaException, as a Java exception would.
template <class F>
auto Guarded(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const JavaException&) {
        throw;
    } catch (const std::exception& e) {
        throw JavaException(std::string("RuntimeException: ") + e.what());
    } catch (...) {
        throw JavaException("RuntimeException: unknown failure in a native stand-in");
    }
}

// Java null fits any object or string parameter.
bool Matches(const JavaStandInClass::Signature& params, const std::vector<JavaValue>& args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const JavaType got = args[i].Type();
        const bool nullable = params[i] == JavaType::Object || params[i] == JavaType::String;
        if (got != params[i] && !(got == JavaType::None && nullable)) return false;
    }
    return true;
}

// Holds no data of its own, only a share in the class, so its methods still work after the class
// is unregistered or replaced. Being a separate allocation, each instance compares unequal to the
// others in JavaObject's ==.
class StandInInstance : public JavaInstanceImpl {
public:
    explicit StandInInstance(std::shared_ptr<const JavaStandInClass> cls) : class_(std::move(cls)) {}
    JavaValue Call(const std::string& method, const std::vector<JavaValue>& args) override {
        return class_->CallMethod(method, args);
    }

private:
    std::shared_ptr<const JavaStandInClass> class_;
};

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<JavaClassImpl>> classes;
    bool engineClassesRegistered = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The engine's classes go in before anything else touches the registry, so that a test or a
// platform layer replacing or removing them is not undone later.
Registry& RegistryWithEngineClasses() {
    Registry& r = TheRegistry();
    bool registerNow = false;
    {
        std::lock_guard lock(r.mutex);
        // The flag is tested and set under the lock, so only one caller registers. Registration
        // itself runs after the lock is released, because RegisterEngineClasses takes the same
        // mutex, which is not recursive.
        if (!r.engineClassesRegistered) r.engineClassesRegistered = registerNow = true;
    }
    if (registerNow) JavaBridge::RegisterEngineClasses();
    return r;
}

}  // namespace

// [SECTION] Values
JavaValue::JavaValue(JavaObject v) {
    // Leaving value_ unset makes Type() answer None, so a null object can match String parameters
    // as well as Object ones.
    if (!v.IsNull()) value_ = std::move(v);
}

std::string JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::None: return "void";
        case JavaType::Bool: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::String: return "java.lang.String";
        case JavaType::Object: return "java.lang.Object";
    }
    return "?";
}

std::string JavaValue::TypeName() const {
    if (Type() == JavaType::None) return "null";
    if (Type() == JavaType::Object) return std::get<JavaObject>(value_).ClassName();
    return JavaTypeName(Type());
}

namespace {
[[noreturn]] void ThrowCast(const JavaValue& v, JavaType wanted) {
    throw JavaException("ClassCastException: " + v.TypeName() + " cannot be cast to " + JavaTypeName(wanted));
}
}  // namespace

bool JavaValue::AsBool() const {
    if (Type() != JavaType::Bool) ThrowCast(*this, JavaType::Bool);
    return std::get<bool>(value_);
}

int JavaValue::AsInt() const {
    if (Type() != JavaType::Int) ThrowCast(*this, JavaType::Int);
    return std::get<int>(value_);
}

const std::string& JavaValue::AsString() const {
    if (Type() != JavaType::String) ThrowCast(*this, JavaType::String);
    return std::get<std::string>(value_);
}

JavaObject JavaValue::AsObject() const {
    if (Type() == JavaType::None) return {};
    if (Type() != JavaType::Object) ThrowCast(*this, JavaType::Object);
    return std::get<JavaObject>(value_);
}

// [SECTION] Stand-in defaults
std::shared_ptr<JavaInstanceImpl> JavaClassImpl::Construct(const std::vector<JavaValue>& args) {
    throw JavaException("NoSuchMethodError: <init>" + ArgTypes(args));
}

JavaValue JavaClassImpl::CallStatic(const std::string& method, const std::vector<JavaValue>& args) {
    throw JavaException("NoSuchMethodError: static " + method + ArgTypes(args));
}

JavaValue JavaClassImpl::GetStaticField(const std::string& field) {
    throw JavaException("NoSuchFieldError: " + field);
}

// [SECTION] JavaStandInClass
JavaStandInClass::JavaStandInClass(std::string className) : className_(std::move(className)) {}

JavaStandInClass& JavaStandInClass::Constructor(Signature params, std::function<void(const Args&)> fn) {
    constructorParams_ = std::move(params);
    constructorFn_ = std::move(fn);
    return *this;
}

JavaStandInClass& JavaStandInClass::Method(std::string name, Function fn) {
    // The multimap keeps entries of the same name in the order they were added, so this adds an
    // overload and does not replace an earlier one.
    methods_.emplace(std::move(name), Entry{std::nullopt, std::move(fn)});
    return *this;
}

JavaStandInClass& JavaStandInClass::Method(std::string name, Signature params, Function fn) {
    methods_.emplace(std::move(name), Entry{std::move(params), std::move(fn)});
    return *this;
}

JavaStandInClass& JavaStandInClass::StaticMethod(std::string name, Function fn) {
    staticMethods_.emplace(std::move(name), Entry{std::nullopt, std::move(fn)});
    return *this;
}

JavaStandInClass& JavaStandInClass::StaticMethod(std::string name, Signature params, Function fn) {
    staticMethods_.emplace(std::move(name), Entry{std::move(params), std::move(fn)});
    return *this;
}

JavaStandInClass& JavaStandInClass::StaticField(std::string name, std::function<JavaValue()> get) {
    // Unlike Method, giving the same field name again replaces the earlier getter.
    staticFields_[std::move(name)] = std::move(get);
    return *this;
}

JavaValue JavaStandInClass::Dispatch(const std::multimap<std::string, Entry>& table, const std::string& method,
                                     const Args& args) const {
    // The first fitting entry wins, in order of registration, not the most specific one. With an
    // untyped "Show" added before one taking {Bool}, the call Show(true) runs the untyped
    // function; typed overloads therefore have to be added first.
    const auto [first, last] = table.equal_range(method);
    for (auto it = first; it != last; ++it)
        if (!it->second.params || Matches(*it->second.params, args)) return it->second.fn(args);
    throw JavaException("NoSuchMethodError: " + className_ + "." + method + ArgTypes(args));
}

JavaValue JavaStandInClass::CallMethod(const std::string& method, const Args& args) const {
    return Dispatch(methods_, method, args);
}

std::shared_ptr<JavaInstanceImpl> JavaStandInClass::Construct(const Args& args) {
    // With no Constructor call the parameter list is empty, so only a call without arguments
    // matches.
    if (!Matches(constructorParams_, args))
        throw JavaException("NoSuchMethodError: " + className_ + ".<init>" + ArgTypes(args));
    // The instance must share ownership of this class, which works only if a shared_ptr already
    // holds it. This is checked before constructorFn_ runs, so a refused construction leaves none
    // of that function's effects behind.
    auto self = weak_from_this().lock();
    if (!self) throw JavaException("InstantiationException: " + className_ + " is not held by a shared_ptr");
    if (constructorFn_) constructorFn_(args);
    return std::make_shared<StandInInstance>(std::move(self));
}

JavaValue JavaStandInClass::CallStatic(const std::string& method, const Args& args) {
    return Dispatch(staticMethods_, method, args);
}

JavaValue JavaStandInClass::GetStaticField(const std::string& field) {
    const auto it = staticFields_.find(field);
    if (it == staticFields_.end()) throw JavaException("NoSuchFieldError: " + className_ + "." + field);
    // The getter runs at every read, so the field can change its value over time.
    return it->second();
}

// [SECTION] Registry
void JavaBridge::RegisterClass(std::string className, std::shared_ptr<JavaClassImpl> impl) {
    Registry& r = RegistryWithEngineClasses();
    std::lock_guard lock(r.mutex);
    // Handles and instances made earlier keep the class they already hold; only later lookups get
    // the new one.
    r.classes[std::move(className)] = std::move(impl);
}

void JavaBridge::UnregisterClass(const std::string& className) {
    Registry& r = RegistryWithEngineClasses();
    std::lock_guard lock(r.mutex);
    r.classes.erase(className);
}

std::shared_ptr<JavaClassImpl> JavaBridge::FindClass(const std::string& className) {
    Registry& r = RegistryWithEngineClasses();
    std::lock_guard lock(r.mutex);
    const auto it = r.classes.find(className);
    // The caller gets its own share, so the class outlives a later removal, and its functions run
    // without the registry lock held and may use the bridge themselves.
    return it == r.classes.end() ? nullptr : it->second;
}

void JavaBridge::RegisterEngineClasses() {
    auto activityClass = std::make_shared<JavaStandInClass>(kActivityClass);
    activityClass->Method("getPackageName", {}, [](const JavaStandInClass::Args&) -> JavaValue {
        return std::string("engine.desktop");
    });
    // One activity for the whole run, as on the phone.
    const JavaObject activity = JavaObject::FromInstance(kActivityClass, activityClass->Construct({}));
    // The getter below captures the activity by value, so each read hands out the same instance.
    // Calling RegisterEngineClasses again makes a new activity, which does not equal the old one.
    auto playerClass = std::make_shared<JavaStandInClass>(kPlayerClass);
    playerClass->StaticField("currentActivity", [activity] { return JavaValue(activity); });

    // Uses TheRegistry directly, since RegistryWithEngineClasses is what calls this function.
    // Setting the flag here as well keeps a direct call made first from being repeated at the next
    // lookup.
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.engineClassesRegistered = true;
    r.classes[kActivityClass] = std::move(activityClass);
    r.classes[kPlayerClass] = std::move(playerClass);
}

// The player class is looked up anew on each call, so a replacement registered under its name is
// followed.
JavaObject JavaBridge::CurrentActivity() { return JavaClass(kPlayerClass).GetStatic<JavaObject>("currentActivity"); }

// [SECTION] Handles
namespace detail {

std::shared_ptr<JavaInstanceImpl> ConstructJava(const std::string& className, const std::vector<JavaValue>& args) {
    const auto impl = JavaBridge::FindClass(className);
    if (!impl) throw JavaException("ClassNotFoundException: " + className);
    auto instance = Guarded([&] { return impl->Construct(args); });
    if (!instance) throw JavaException("InstantiationException: " + className + " made no object");
    return instance;
}

void ThrowWrongResult(const std::string& what, const JavaValue& got, JavaType expected) {
    throw JavaException("ClassCastException: " + what + " answered " + got.TypeName() + ", expected " +
                        JavaTypeName(expected));
}

}  // namespace detail

JavaObject JavaObject::FromInstance(std::string className, std::shared_ptr<JavaInstanceImpl> instance) {
    JavaObject object;
    object.className_ = std::move(className);
    object.instance_ = std::move(instance);
    return object;
}

JavaValue JavaObject::CallWith(const std::string& method, const std::vector<JavaValue>& args) const {
    // Covers default handles and those made by FromInstance with a null instance; the check comes
    // first because the call below dereferences the pointer.
    if (!instance_)
        throw JavaException("NullPointerException: attempt to invoke " + method + ArgTypes(args) +
                            " on a null object reference");
    return Guarded([&] { return instance_->Call(method, args); });
}

// The lookup reads className_, not the parameter, which has been moved from by then. This relies
// on className_ being declared before impl_ in the class.
JavaClass::JavaClass(std::string className) : className_(std::move(className)), impl_(JavaBridge::FindClass(className_)) {
    if (!impl_) throw JavaException("ClassNotFoundException: " + className_);
}

JavaValue JavaClass::CallStaticWith(const std::string& method, const std::vector<JavaValue>& args) const {
    return Guarded([&] { return impl_->CallStatic(method, args); });
}

JavaValue JavaClass::GetStaticWith(const std::string& field) const {
    return Guarded([&] { return impl_->GetStaticField(field); });
}

}  // namespace engine
