// The order that detaches a blockade squadron from a navy lying still: a new navy is raised beside it. Which ships
// it takes is left open, and nothing in the game gives this order yet.
#pragma once

#include "military/UnitCommand.h"

class CDetachBlockadeCommand : public CUnitCommandOf<CDetachBlockadeCommand>
{
public:
	CDetachBlockadeCommand();
	CDetachBlockadeCommand(const CDetachBlockadeCommand& other) = default;

	// A navy of more than one ship, neither moving nor retreating.
	bool IsValid() const override;
	// A new, empty navy of the country beside it.
	void Execute() override;
};
