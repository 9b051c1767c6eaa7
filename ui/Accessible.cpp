#include "ui/Accessible.h"

#include <oleacc.h>

#include "ui/Guarded.h"
#include "ui/system/SystemLibrary.h"

namespace ui {
namespace {

// Active Accessibility and the strings it hands out, looked up when a screen reader first asks: a program
// that nobody reads loads neither library.
struct OleaccCalls {
    decltype(&::CreateStdAccessibleObject) CreateStdAccessibleObject =
        SystemFunction<decltype(&::CreateStdAccessibleObject)>(L"oleacc.dll", "CreateStdAccessibleObject");
    decltype(&::LresultFromObject) LresultFromObject =
        SystemFunction<decltype(&::LresultFromObject)>(L"oleacc.dll", "LresultFromObject");
    decltype(&::SysAllocString) SysAllocString =
        SystemFunction<decltype(&::SysAllocString)>(L"oleaut32.dll", "SysAllocString");
};

const OleaccCalls& Oleacc() {
    static const OleaccCalls calls;
    return calls;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The system's proxy for a window's client area, with the name, role, value and description that the window
// says of itself. Every other question goes to the proxy as it is.
class SpokenObject final : public IAccessible, public IOleWindow {
public:
    SpokenObject(HWND hwnd, IAccessible* proxy, SpokenBy spoken)
        : hwnd_(hwnd), proxy_(proxy), spoken_(spoken) {}
    SpokenObject(const SpokenObject&) = delete;
    SpokenObject& operator=(const SpokenObject&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
        } else if (iid == __uuidof(IOleWindow)) {
            *out = static_cast<IOleWindow*>(this);
        } else {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IDispatch: screen readers call the interface itself.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IOleWindow: the window behind the object, for WindowFromAccessibleObject.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window) return E_POINTER;
        *window = hwnd_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IAccessible: what the window says of itself, asked of our code: guarded as a window procedure is, as
    // the screen reader calls them from its own frames.
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
        return Guarded(
            [&] {
                const std::optional<Spoken> spoken = Said(child);
                if (!spoken) return proxy_->get_accName(child, name);
                return Text(spoken->Name, name);
            },
            E_FAIL);
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
        return Guarded(
            [&] {
                const std::optional<Spoken> spoken = Said(child);
                if (!spoken || !spoken->Role) return proxy_->get_accRole(child, role);
                if (!role) return E_POINTER;
                role->vt = VT_I4;
                role->lVal = spoken->Role;
                return S_OK;
            },
            E_FAIL);
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
        return SaidOrProxys(child, &Spoken::Value, value, &IAccessible::get_accValue);
    }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
        return SaidOrProxys(child, &Spoken::Description, description, &IAccessible::get_accDescription);
    }
    // Hidden with its container (the task panel in reminder mode), a control is invisible too: Wine's proxy
    // looks at the control's own style alone.
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = proxy_->get_accState(child, state);
        if (result != S_OK || !IsSelf(child) || !state || state->vt != VT_I4) return result;
        if (!IsWindowVisible(hwnd_)) state->lVal |= STATE_SYSTEM_INVISIBLE;
        return result;
    }

    // IAccessible: the proxy's.
    STDMETHODIMP get_accParent(IDispatch** parent) override { return proxy_->get_accParent(parent); }
    STDMETHODIMP get_accChildCount(LONG* count) override { return proxy_->get_accChildCount(count); }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override {
        return proxy_->get_accChild(child, object);
    }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override { return proxy_->get_accHelp(child, help); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return proxy_->get_accHelpTopic(file, child, topic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return proxy_->get_accKeyboardShortcut(child, shortcut);
    }
    STDMETHODIMP get_accFocus(VARIANT* focus) override { return proxy_->get_accFocus(focus); }
    STDMETHODIMP get_accSelection(VARIANT* selection) override { return proxy_->get_accSelection(selection); }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
        return proxy_->get_accDefaultAction(child, action);
    }
    STDMETHODIMP accSelect(LONG flags, VARIANT child) override { return proxy_->accSelect(flags, child); }
    STDMETHODIMP accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        return proxy_->accLocation(left, top, width, height, child);
    }
    STDMETHODIMP accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return proxy_->accNavigate(direction, start, end);
    }
    STDMETHODIMP accHitTest(LONG x, LONG y, VARIANT* child) override {
        return proxy_->accHitTest(x, y, child);
    }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override { return proxy_->accDoDefaultAction(child); }
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override { return proxy_->put_accName(child, name); }
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
        return proxy_->put_accValue(child, value);
    }

private:
    ~SpokenObject() { proxy_->Release(); }

    // What the window says of itself when the question is about it, not one of its children.
    std::optional<Spoken> Said(const VARIANT& child) const {
        return IsSelf(child) && IsWindow(hwnd_) ? spoken_(hwnd_) : std::nullopt;
    }

    // A text the window says of itself where it has one, the proxy's answer otherwise; guarded.
    HRESULT SaidOrProxys(VARIANT child, std::optional<std::wstring> Spoken::* text, BSTR* out,
                         HRESULT (STDMETHODCALLTYPE IAccessible::*proxys)(VARIANT, BSTR*)) {
        return Guarded(
            [&] {
                const std::optional<Spoken> spoken = Said(child);
                if (!spoken || !((*spoken).*text)) return (proxy_->*proxys)(child, out);
                return Text(*((*spoken).*text), out);
            },
            E_FAIL);
    }

    static HRESULT Text(const std::wstring& text, BSTR* out) {
        if (!out) return E_POINTER;
        *out = Oleacc().SysAllocString(text.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    const HWND hwnd_;
    IAccessible* const proxy_;
    const SpokenBy spoken_;
    ULONG references_ = 1;
};

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wp, LPARAM lp, SpokenBy spoken) {
    if (static_cast<LONG>(lp) != OBJID_CLIENT || !spoken(hwnd)) return 0;
    const OleaccCalls& oleacc = Oleacc();
    if (!oleacc.CreateStdAccessibleObject || !oleacc.LresultFromObject || !oleacc.SysAllocString) return 0;
    IAccessible* proxy = nullptr;
    if (FAILED(oleacc.CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                                reinterpret_cast<void**>(&proxy))))
        return 0;
    auto* object = new SpokenObject(hwnd, proxy, spoken);
    const LRESULT result =
        oleacc.LresultFromObject(__uuidof(IAccessible), wp, static_cast<IAccessible*>(object));
    object->Release();
    // A failure comes back as a negative HRESULT; the window's own procedure answers then.
    return result > 0 ? result : 0;
}

void Announce(DWORD event, HWND hwnd) { NotifyWinEvent(event, hwnd, OBJID_CLIENT, CHILDID_SELF); }

}  // namespace ui
