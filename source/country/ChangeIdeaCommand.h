// A country adopts the next idea of a group for 200 idea points.
#pragma once

#include "country/CountryCommand.h"

class CIdea;

class CChangeIdeaCommand : public CCountryCommand
{
public:
	CChangeIdeaCommand();
	CChangeIdeaCommand(const CCountryTag& country, const CIdea* idea);
	CChangeIdeaCommand(const CChangeIdeaCommand& other) = default;

	// After the base keys: "country" and "idea" (the idea's name).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real idea the real country does not hold yet, 200 idea points, and a group that allows the country.
	bool IsValid() const override;

private:
	const CIdea* m_Idea = nullptr;
};
