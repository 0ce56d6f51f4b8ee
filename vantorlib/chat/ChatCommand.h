// The base of the chat commands of a running game: the session keeps no copy for machines that join later (they ask
// for a chat_sync instead), and a command finds no chat window to act on before one exists.
#pragma once

#include "network/Command.h"

#include <string>

class CChatWindow;

class CChatCommand : public CCommand
{
public:
	explicit CChatCommand(int type) : CCommand(type) {}

	bool ShouldStoreForSynch() const override { return false; }
	bool IsValid() const override { return true; }

protected:
	// The global chat window, or null.
	static CChatWindow* GetChat();

	// A copy under the reader's name: what every chat command's Clone gives.
	template <class T>
	static CCommand* CloneAs(const T& command, std::string sourceName)
	{
		auto* clone = new T(command);
		clone->SetSourceName(std::move(sourceName));
		return clone;
	}
};
