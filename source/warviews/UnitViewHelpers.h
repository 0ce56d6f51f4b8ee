// Steps the unit panels share: finding the units and sub-units they keep references to, pictures of leaders and
// regiments loaded from data by name, bar frames, type icons with their counts, and the name boxes of units.
#pragma once

#include <string>
#include <vector>

#include "core/FixedPoint.h"
#include "script/ObjectRef.h"

class CEditBox;
class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CLeader;
class CSubUnit;
class CUnit;
class CViewContext;

// The army or navy, or the regiment or ship, the reference names now; null when it is gone.
CUnit* FindUnit(const CObjectRef& reference);
CSubUnit* FindSubUnit(const CObjectRef& reference);
CObjectRef RefToUnit(const CUnit& unit);
CObjectRef RefToSubUnit(const CSubUnit& subUnit);

// The icon shows folder + name + ".tga" (folder "/portraits/" or "/brigade/") from the game's pictures, the mod's
// first, drawn through the fallback sprite type, which it shows instead when the file is missing or the name
// unsafe. With reactsItself false the icon lets clicks through to what lies beneath.
void SetPictureFromFile(CGuiObject* icon, const std::string& folder, const std::string& name,
	const std::string& fallbackSprite);
// The leader's portrait on the icon (the placeholder's for null); nothing when the icon shows that leader already.
void SetLeaderPortrait(CGuiObject* icon, const CLeader* leader, bool reactsItself);
// The picture of the regiment's or ship's brigade, or its type's own picture.
void SetSubUnitPicture(CGuiObject* icon, const CSubUnit& subUnit);

// The frame of a bar: value x 100 / maximum rounded to the nearest whole number; 0 for a maximum of 0.
int GetPercentFrame(CFixedPoint value, CFixedPoint maximum);
// The frame of a frontage bar: the frontage in percent of the base frontage, at most 100.
int GetFrontageFrame(CFixedPoint frontage);
// The whole share of full strength in percent (100 x strength / maximum, truncated); 0 for a maximum of 0.
int GetStrengthPercent(const CSubUnit& subUnit);
// The frame of an icon, when the element is an icon.
void SetIconFrame(CGuiObject* element, int frame);
// The icon frame of a land type in the type icons; 0 for ships and for no type.
int GetTypeIconFrame(int type);
// The icon named slot shows the type (scope: tooltip name), the text box slot + "_total" the count ("\xA7R" before
// a count below 1); type 11 hides the count. Without setIcon the icon is left alone and the count has no colour.
void SetTypeIconAndCount(const CFixedWindow& window, const std::string& slot, int type, int count,
	const std::string& tooltipName, bool setIcon = true);
// The count text of a type slot: "\xA7R" before a count below 1 when the icon is set too.
std::string GetTypeCountText(int count, bool setIcon);
// Hides the window's element of that name when it is shown (a list shows every element of its rows).
void HideShownChild(const CFixedWindow& window, const std::string& name);
// The land types of the seven type slots "slot1" to "slot7".
int GetSlotType(int slot);

// The text box shows the text without its colour codes ("\xA7" and the letter after it), which the interface's
// outline fonts would draw as letters.
void SetPanelText(CGuiObject* element, const std::string& text);

// A box for the name of a unit or sub-unit: one line, at most the longest name an order may carry, refusing the
// bytes no name may hold.
void ConfigureNameBox(CEditBox& box);
// The box's text, trimmed, when it is a new name the unit may take; otherwise the current name goes back into the
// box and the result is empty.
std::string TakeNewName(CEditBox& box, const std::string& currentName);
// The font name and the maximum width of a text box (plain or instant); false for another element.
bool GetTextBoxMetrics(const CGuiObject* element, std::string& font, int& width);
// Posts the box's name for the sub-unit when it is new and acceptable; otherwise the box shows its name again.
void CommitSubUnitRename(CViewContext& context, const CSubUnit* subUnit, CEditBox* box);

// The tooltip texts regiment and ship rows share: the brigade with its type and the sub-unit's lines, and its
// experience with the bonus it gives.
std::string GetSubUnitHeaderText(const CSubUnit& subUnit);
std::string GetExperienceText(const CSubUnit& subUnit);

// Orders the sub-units by the index of their country; sub-units of one country keep no defined order.
void SortSubUnitsByCountry(std::vector<const CSubUnit*>::iterator begin, std::vector<const CSubUnit*>::iterator end);

// The interface file that defines the window type; empty when no file does.
std::string GetWindowTypeFile(const CGuiManager& gui, const std::string& type);
