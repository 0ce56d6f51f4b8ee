// The game's services that keep what reaches the message log: each message's type and parameters.
#pragma once

#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"

#include <string>
#include <vector>

class CNewsRecorder : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;
	bool AddLogMessage(const CMessageValue& message) override
	{
		news.push_back(message.GetType()->GetName());
		parameters.push_back(message.GetParameters());
		return true;
	}
	std::vector<std::string> news;
	std::vector<CMessageParameterList> parameters;
};
