// The small controls the ledger's boxes fill their windows with: each is named from a number, found again by that
// name at every redraw and made from its GUI type only when missing. The numbers a control carries (a column, a
// province, a box) are kept here beside it.
#pragma once

#include <map>
#include <string>

class CFixedWindow;
class CGuiButton;
class CGuiCallback;
class CGuiControl;
class CGuiObject;
class CIcon;
class CInstantTextBox;
class COverlappingElementsBox;

class CLedgerControls
{
public:
	static constexpr const char* DEFAULT_TEXTBOX = "ledger_default_textbox";
	static constexpr const char* DEFAULT_BUTTON = "ledger_default_button";

	// What a picture button shows: its type, and the file in the gfx folder drawn through the sprite type.
	struct SPicture
	{
		std::string buttonType;
		std::string folder;
		std::string file;
		std::string spriteType;
	};

	// "t" + two digits, of the type (the default text box type for an empty one); a new one keeps the number.
	CInstantTextBox* FindOrMakeTextBox(int number, CFixedWindow& window, const std::string& type = {});
	// The type's name + "i" + two digits.
	CIcon* FindOrMakeIcon(int number, CFixedWindow& window, const std::string& type);
	// "i" + two digits, showing the picture; a file name that could leave its folder shows none.
	CGuiControl* FindOrMakePictureButton(const SPicture& picture, int number, CFixedWindow& window);
	// "o" + two digits.
	COverlappingElementsBox* FindOrMakeElementsBox(int number, CFixedWindow& window, const std::string& type);
	// The type's name + the number ("b" + the number for no type, of the default button type); a new one hears the
	// listener (when given), keeps the number and the second value and, of a named type, shows the frame.
	CGuiButton* FindOrMakeButton(int number, int second, const std::string& type, int frame, CFixedWindow& window, CGuiCallback* listener);

	// The numbers the maker stored with the control; 0 for a control it did not make.
	int GetNumber(const CGuiObject* control) const;
	int GetSecond(const CGuiObject* control) const;
	void SetNumbers(const CGuiObject* control, int number, int second) { m_Numbers[control] = {number, second}; }
	// Every number is forgotten (the ledger's window was made anew).
	void Forget() { m_Numbers.clear(); }

	// The window shows itself without its children, which its drawer shows again one by one.
	static void ShowFrameOnly(CFixedWindow& window);
	// Whether a picture's folder or file name stays in its folder: not empty, no "..", no path separators.
	static bool IsPlainName(const std::string& name);
	// The number written as its tens and units digits.
	static std::string TwoDigits(int number);

private:
	struct SNumbers
	{
		int number = 0;
		int second = 0;
	};
	// A new control of the kind from the type, added to the window under the name; null without the type.
	static CGuiObject* MakeControl(CFixedWindow& window, int kind, const std::string& type, const std::string& name);

	std::map<const CGuiObject*, SNumbers> m_Numbers;
};
