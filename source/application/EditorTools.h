// The tool windows of the placement editor that the interface libraries above the application make: the developer
// console and the go-to-province box. Without a maker installed the editor runs with the plain tools below, which
// write the console's lines to the log.
#pragma once

#include <functional>
#include <memory>
#include <string>

class CIdler;
class CGuiManager;

class CEditorTools
{
public:
	// The go-to box calls goTo with the province id the user chose.
	using Maker = std::function<std::unique_ptr<CEditorTools>(CIdler& idler, CGuiManager& gui, std::function<void(int)> goTo)>;

	virtual ~CEditorTools() = default;

	virtual void ToggleConsole() {}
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
