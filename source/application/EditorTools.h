// The tool windows of the placement editor that the interface libraries above the application make: the developer
// console and the go-to-province box. Without a maker installed the editor runs with the plain tools below, which
// write the console's lines to the log.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CGuiManager;
class CIdler;
class CInputEvent;

class CEditorTools
{
public:
	// The go-to box calls goTo with the province id the user chose.
	using Maker = std::function<std::unique_ptr<CEditorTools>(CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo)>;

	virtual ~CEditorTools() = default;

	// A key of the frame: the console's toggle and, while it is open, its history keys; true when the console took it.
	virtual bool HandleConsoleKey(CInputEvent& event)
	{
		(void)event;
		return false;
	}
	// One line of output in the console.
	virtual void Print(const std::string& text);
	virtual void ToggleGotoBox() {}
	// Each frame.
	virtual void Update() {}

	static void SetMaker(Maker maker) { MakerSlot() = std::move(maker); }
	static std::unique_ptr<CEditorTools> Make(CIdler& idler, CGuiManager* gui, std::function<void(int)> goTo);

private:
	static Maker& MakerSlot()
	{
		static Maker maker;
		return maker;
	}
};
