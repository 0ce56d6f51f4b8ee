// The command that sets the game being set up to a start date, carrying the whole bookmark to every machine.
#pragma once

#include "gamestate/Bookmark.h"
#include "network/Command.h"

class CSelectBookmarkCommand : public CCommand
{
public:
	CSelectBookmarkCommand();
	explicit CSelectBookmarkCommand(const CBookmark& bookmark);
	CSelectBookmarkCommand(const CSelectBookmarkCommand& other) = default;

	// After the base keys: "bookmark" = { the bookmark's members }.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The game-setup screen, where there is one, shows the bookmark.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// Only the host sets the game up.
	bool IsAllowedFrom(int32_t machine) const override;

	const CBookmark& GetBookmark() const { return m_Bookmark; }

private:
	CBookmark m_Bookmark;
};
