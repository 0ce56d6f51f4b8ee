/*
 * Gives each bound control a handler that the binding owns. Bind connects and stores it; Clear,
 * also run by the destructor, disconnects it before freeing it.
 */
#include "frontend/ControlBindings.h"

#include "gui/CheckBox.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"

// A stored binding has at least one control pointer set, so Clear may use the check box untested
// when the button is null.
struct CControlBindings::SBinding
{
	CGuiControl* button = nullptr;
	CCheckBox* checkBox = nullptr;
	std::unique_ptr<CGuiEventHandler> handler;
};

CControlBindings::CControlBindings() = default;

CControlBindings::~CControlBindings()
{
	Clear();
}

bool CControlBindings::Bind(CGuiObject* control, std::function<void()> action)
{
	SBinding binding{dynamic_cast<CGuiControl*>(control), dynamic_cast<CCheckBox*>(control), nullptr};
	// A check box tells of a click by its change, either way; a button by its activation.
	binding.handler = std::make_unique<CGuiEventHandler>(
		binding.checkBox != nullptr ? SGuiHandlers{.onChange = std::move(action)} : SGuiHandlers{.onActivate = std::move(action)});
	if (binding.button != nullptr)
		binding.button->Connect(binding.handler.get());
	else if (binding.checkBox != nullptr)
		binding.checkBox->Connect(binding.handler.get());
	else
		return false;
	// Moving the binding leaves the handler at its heap address, so the pointer given to Connect
	// still holds when the vector grows.
	m_Bindings.push_back(std::move(binding));
	return true;
}

void CControlBindings::Clear()
{
	for (SBinding& binding : m_Bindings)
	{
		if (binding.button != nullptr)
			binding.button->Disconnect(binding.handler.get());
		else
			binding.checkBox->Disconnect(binding.handler.get());
	}
	m_Bindings.clear();
}
