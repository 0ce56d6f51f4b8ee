// The tutorial as the running game sees it: made through the maker the program installs, moved on every frame,
// asked whether the player may pause and for the tooltips of its own buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CGuiObject;

class CInGameTutorial
{
public:
	using Maker = std::function<std::unique_ptr<CInGameTutorial>()>;

	virtual ~CInGameTutorial() = default;

	// Makes the chapter at the 0-based position current, at its first page.
	virtual void SetChapter(int position) = 0;
	// One frame; true once the last chapter has ended.
	virtual bool Update() = 0;
	// Whether the player may pause or unpause the game now.
	virtual bool IsPauseable() const = 0;
	// The tooltip of one of the tutorial's own elements; false for any other element.
	virtual bool GetTooltip(const CGuiObject& element, std::string& text) const = 0;

	// The maker the program installs; without one a game runs without a tutorial.
	static void SetMaker(Maker maker) { MakerSlot() = std::move(maker); }
	static std::unique_ptr<CInGameTutorial> Make() { return MakerSlot() ? MakerSlot()() : nullptr; }

private:
	static Maker& MakerSlot()
	{
		static Maker maker;
		return maker;
	}
};
