#include <gtest/gtest.h>

#include <string>

#include "graphics/TextInputHolder.h"

// Destroying a holder frees every waiting node, zeroes both counts of both lists and empties both strings; a
// second destruction, or one of an empty holder, finds nothing left to free.
TEST(TextInputHolder, DestroyingFreesBothListsAndEmptiesBothStrings)
{
	struct
	{
		const char* name;
		int characters;
		int commands;
	} cases[] = {{"empty", 0, 0}, {"characters only", 3, 0}, {"commands only", 0, 2}, {"both", 5, 4}};
	for (const auto& c : cases)
	{
		STextInputHolder holder;
		holder.text = std::string(200, 'x');
		holder.composition = "\xE9t\xE9";
		for (int index = 0; index < c.characters; ++index)
			holder.characters.Append('a' + index);
		for (int index = 0; index < c.commands; ++index)
			holder.commands.Append(index);
		EXPECT_EQ(holder.characters.count, c.characters) << c.name;
		EXPECT_EQ(holder.commands.total, c.commands) << c.name;
		for (int pass = 0; pass < 2; ++pass)
		{
			DestroyTextInputHolder(holder);
			for (const STextInputNodeList* list : {&holder.characters, &holder.commands})
			{
				EXPECT_EQ(list->first, nullptr) << c.name;
				EXPECT_EQ(list->count, 0) << c.name;
				EXPECT_EQ(list->total, 0) << c.name;
			}
			EXPECT_TRUE(holder.text.empty()) << c.name;
			EXPECT_TRUE(holder.composition.empty()) << c.name;
			EXPECT_EQ(holder.text.capacity(), std::string().capacity()) << c.name;
		}
	}
}

// The waiting values keep their order.
TEST(TextInputHolder, AppendedNodesKeepTheirOrder)
{
	STextInputHolder holder;
	for (int value : {7, 3, 5})
		holder.commands.Append(value);
	std::string order;
	for (const STextInputNode* node = holder.commands.first; node != nullptr; node = node->next)
		order += std::to_string(node->value);
	EXPECT_EQ(order, "735");
	DestroyTextInputHolder(holder);
}
