// A listener that runs functions of its owner: how windows and views react to one control without a listener class of their own.
#pragma once

#include <functional>

#include "gui/GuiCallback.h"

// One function per notification; an empty one makes its notification do nothing.
struct SGuiHandlers
{
	std::function<void()> onActivate = {};
	std::function<void()> onPress = {};
	std::function<void()> onRelease = {};
	std::function<void()> onDeactivate = {};
	std::function<void()> onChange = {};
	std::function<void()> onDoubleClickNoArgs = {};
	std::function<void(CGuiObject*)> onClick = {};
	std::function<void(CGuiObject*)> onRightClick = {};
	std::function<void(CGuiObject*)> onDoubleClick = {};
};

// The owner embeds the handler and disconnects it (or lets the control go first); the destructor disconnects nothing.
class CGuiEventHandler : public CGuiCallback
{
public:
	CGuiEventHandler() = default;
	explicit CGuiEventHandler(SGuiHandlers handlers) : m_Handlers(std::move(handlers)) {}

	void OnActivate() override;
	void OnPress() override;
	void OnRelease() override;
	void OnDeactivate() override;
	void OnChange() override;
	void OnDoubleClickNoArgs() override;
	void OnClick(CGuiObject* control) override;
	void OnRightClick(CGuiObject* control) override;
	void OnDoubleClick(CGuiObject* control) override;

private:
	SGuiHandlers m_Handlers;
};
