// A message as the message log keeps it when its sender gave an action: a click on its line runs the action.
#pragma once

#include "gamestate/MessageValue.h"

class CMessageLogEntry : public CMessageValue
{
public:
	CMessageLogEntry(const CMessageValue& message, CMessageAction action);

	std::unique_ptr<CMessageValue> Clone() const override;
	void RunAction() const override;

	const CMessageAction& GetAction() const { return m_Action; }

private:
	CMessageAction m_Action;
};
