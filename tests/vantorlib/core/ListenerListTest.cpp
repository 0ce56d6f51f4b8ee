/*
 * Checks the listener list that a device inherits once for each kind of listener it serves.
 * Listeners are called in the order they were added, one added twice is called twice, and a
 * removal takes out a single entry. The list holds plain pointers and does not delete them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ListenerList.h"

namespace
{
	struct SKeyListener
	{
		int m_Id;
		std::vector<int>* m_Heard;
		void OnKey() { m_Heard->push_back(m_Id); }
	};

	struct SClickListener
	{
	};

	// A device serving two kinds of listeners, as the keyboard and mouse do.
	class CDevice : public CListenerList<SKeyListener>, public CListenerList<SClickListener>
	{
	public:
		using CListenerList<SKeyListener>::AddListener;
		using CListenerList<SClickListener>::AddListener;
		using CListenerList<SKeyListener>::RemoveListener;

		void PressKey()
		{
			// Both bases have an m_Listeners, so the base must be named.
			CList<SKeyListener*>& listeners = CListenerList<SKeyListener>::m_Listeners;
			// Under the lock, a listener that removes itself in OnKey is only marked, and the loop
			// can go on.
			listeners.Lock();
			for (SKeyListener* listener : listeners)
			{
				listener->OnKey();
			}
			listeners.Unlock();
		}

		int GetClickListenerCount() const { return CListenerList<SClickListener>::m_Listeners.GetCount(); }
	};
}

TEST(ListenerList, AddedTwiceHeardTwiceRemovedOnce)
{
	std::vector<int> heard;
	SKeyListener a{1, &heard}, b{2, &heard};
	CDevice device;
	device.AddListener(&a);
	device.AddListener(&b);
	device.AddListener(&a);
	device.PressKey();
	EXPECT_EQ(heard, (std::vector<int>{1, 2, 1}));

	heard.clear();
	// Drops the first entry of a: 1, 2, 1 becomes 2, 1.
	device.RemoveListener(&a);
	device.PressKey();
	EXPECT_EQ(heard, (std::vector<int>{2, 1}));

	SKeyListener stranger{3, &heard};
	// Removing a listener that was never added changes nothing.
	device.RemoveListener(&stranger);
	SClickListener click;
	device.AddListener(&click);
	EXPECT_EQ(device.GetClickListenerCount(), 1);
}

TEST(ListenerList, HasNoDefaultListenerAndOwnsNoListener)
{
	std::vector<int> heard;
	SKeyListener survivor{7, &heard};
	{
		CListenerList<SKeyListener>* list = new CDevice;
		list->AddListener(&survivor);
		EXPECT_EQ(list->GetDefaultListener(), nullptr);
		// The listener is on the stack, so a list that deleted its listeners would fail here.
		delete list;
	}
	survivor.OnKey();
	EXPECT_EQ(heard, (std::vector<int>{7}));
}
