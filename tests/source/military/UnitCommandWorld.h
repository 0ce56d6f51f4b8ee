// The movement test world for unit commands: ideas that allow marching to the guns, forced marches and scorched
// earth, a second player on machine 2 who leads Britain, and the round trip of a command through its text and
// binary forms.
#pragma once

#include "MovementWorld.h"

#include "country/IdeaDatabase.h"
#include "gamestate/PlayerInfo.h"
#include "network/Command.h"
#include "network/CommandStream.h"

#include <memory>
#include <string>

class CUnitCommandWorld : public CMovementWorld
{
protected:
	void TearDown() override
	{
		CMovementWorld::TearDown();
		IdeaDatabase::DestroyInstance();
	}

	// The country adopts the idea that grants marching to the guns, forced marches and scorched earth.
	static void GrantAbilities(int country)
	{
		if (IdeaDatabase::GetInstance()->GetIdea("field_command") == nullptr)
		{
			auto ideas = ReaderOver("land_ideas = {\n\tfield_command = { march_to_guns = yes may_force_march = yes "
									"scorch_earth = yes }\n}\n",
				"ideas.txt");
			IdeaDatabase::GetInstance()->Load(*ideas);
		}
		auto level = ReaderOver("land_ideas = 1\n}\n", "country.txt");
		Country(country)->Read(*level);
		Country(country)->UpdateModifiers();
	}

	// Britain is led by the player of machine 2.
	static void SeatBritishPlayer()
	{
		CPlayerInfo anna("Anna", 2);
		anna.SetTag(Tag(GBR));
		CGameState::GetInstance()->AddPlayer(anna);
		CGameState::GetInstance()->SetController(Tag(GBR), GBR, CGameState::CONTROLLER_REMOTE_PLAYER);
	}

	// The text form of the command.
	static std::string Text(const CCommand& command)
	{
		CMemoryWriter writer;
		WriteCommand(writer.Writer(), command);
		return writer.Bytes();
	}

	// The command as another machine reads its text.
	static std::unique_ptr<CCommand> ReadText(const std::string& text)
	{
		auto reader = ReaderOver(text, "packet.txt");
		return std::unique_ptr<CCommand>(ReadCommand(*reader));
	}

	// The command run as the session runs it: when valid.
	static bool RunIfValid(CCommand&& command)
	{
		if (!command.IsValid())
			return false;
		command.Execute();
		return true;
	}
};
