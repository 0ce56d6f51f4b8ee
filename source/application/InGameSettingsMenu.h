// The settings menu of a running game as the in-game state knows it: the front end's library builds it and installs
// its maker at start-up; without one the game has no settings menu, as tests of the state do.
#pragma once

#include <functional>
#include <memory>
#include <utility>

class CFixedWindow;
class CInGameIdler;

class CInGameSettingsMenu
{
public:
	using Maker = std::function<std::unique_ptr<CInGameSettingsMenu>(CInGameIdler&)>;

	virtual ~CInGameSettingsMenu() = default;

	virtual void Open() = 0;
	virtual void Close() = 0;
	virtual bool IsOpen() const = 0;
	// The volume sliders act at once: called every frame while the menu is open.
	virtual void ApplyVolumes() = 0;
	// Leaves the menu as its back button does, the unapplied volumes taken back.
	virtual void Back() = 0;
	// The menu's window, which stands over every other window while it is open; null without one.
	virtual CFixedWindow* GetWindow() const = 0;

	static void SetMaker(Maker maker) { MakerSlot() = std::move(maker); }
	// Null without an installed maker.
	static std::unique_ptr<CInGameSettingsMenu> Make(CInGameIdler& state)
	{
		return MakerSlot() ? MakerSlot()(state) : nullptr;
	}

private:
	static Maker& MakerSlot()
	{
		static Maker maker;
		return maker;
	}
};
