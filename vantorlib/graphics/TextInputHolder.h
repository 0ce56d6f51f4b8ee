// What the application keeps of keyboard text input while its window lives: the text and the composition of the
// field being typed into, and the characters and editing commands waiting for it, each waiting list a chain of
// nodes with its length and the number it has ever held.
#pragma once

#include <string>

// One waiting character or editing command.
struct STextInputNode
{
	int value = 0;
	STextInputNode* next = nullptr;
};

struct STextInputNodeList
{
	STextInputNode* first = nullptr;
	int count = 0;
	int total = 0;

	// Appends a node with the value.
	void Append(int value);
};

struct STextInputHolder
{
	std::string text;
	std::string composition;
	STextInputNodeList characters;
	STextInputNodeList commands;
};

// Frees both waiting lists, leaving each without nodes and with both counts 0, then empties both strings and
// gives back their memory. The application calls it when its window goes, before it frees the holder.
void DestroyTextInputHolder(STextInputHolder& holder);
