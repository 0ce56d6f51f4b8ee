// The actions a screen binds to the buttons and check boxes of its windows: each control gets a handler of its
// own, and every handler lets go of its control when the bindings go.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class CGuiObject;
class CGuiEventHandler;

class CControlBindings
{
public:
	CControlBindings();
	~CControlBindings();
	CControlBindings(const CControlBindings&) = delete;
	CControlBindings& operator=(const CControlBindings&) = delete;

	// The action runs when the button is clicked or the check box changes; false, binding nothing, for a missing
	// control or one of another kind.
	bool Bind(CGuiObject* control, std::function<void()> action);
	// Every handler lets go of its control; for controls that go before the bindings do.
	void Clear();

private:
	struct SBinding;
	std::vector<SBinding> m_Bindings;
};
