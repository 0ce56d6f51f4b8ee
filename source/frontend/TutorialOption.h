// One button of a tutorial window as its file describes it: its type, what it does, its label and tooltip keys and
// where it sits below the window's texts.
#pragma once

#include "core/Mouse.h"
#include "script/Persistent.h"

#include <string>

class CTutorialOption : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetButtonType() const { return m_ButtonType; }
	// "close", "continue", "minimize"; anything else does nothing.
	const std::string& GetAction() const { return m_Action; }
	const std::string& GetText() const { return m_Text; }
	const std::string& GetTooltip() const { return m_Tooltip; }
	SPoint GetPosition() const { return m_Position; }

private:
	std::string m_ButtonType;
	std::string m_Action;
	std::string m_Text;
	std::string m_Tooltip;
	SPoint m_Position;
};
