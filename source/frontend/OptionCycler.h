// One option of the game-setup screen's option window: a label and the localised texts of its values, of which one
// is chosen; the arrows step through them and wrap round at both ends.
#pragma once

#include <string>
#include <vector>

class COptionCycler
{
public:
	// The label and the items are localisation keys, rendered now.
	COptionCycler(const std::string& labelKey, const std::vector<std::string>& itemKeys);

	const std::string& GetLabel() const { return m_Label; }
	int GetIndex() const { return m_Index; }
	int GetCount() const { return static_cast<int>(m_Items.size()); }
	// An index outside the items is kept inside them.
	void SetIndex(int index);
	void Next();
	void Previous();
	// The text of the chosen item.
	const std::string& GetText() const;
	// Each cycler draws a new number from one counter of all cyclers.
	int GetSerial() const { return m_Serial; }

private:
	std::vector<std::string> m_Items;
	int m_Index = 0;
	std::string m_Label;
	int m_Serial;
};
