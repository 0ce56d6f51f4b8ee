/*
 * Checks how effect files are loaded, found by key, reloaded and reported when they fail. The
 * tests write small effect files into a temporary gfx folder, compile them through the manager on
 * a null device, and look at the index, the effect and the log. The manager files effects by key
 * and not by file name, and an index stays with its key even when compiling fails.
 */
#include <gtest/gtest.h>

#include "GfxFolder.h"
#include "LogRecorder.h"

#include "core/FileException.h"
#include "core/LogChannels.h"
#include "graphics/EffectManager.h"
#include "graphics/NullRenderDevice.h"
#include "graphics/ShaderEffect.h"

#include <string>

namespace
{
	// An effect of one technique of that name drawing white, with the text of common inserted.
	std::string TechniqueEffect(const std::string& technique, const std::string& common = std::string())
	{
		return "parameters { mat4 WorldViewProjectionMatrix; }\n" + common
			+ "vertex { vec4 Flat() { return WorldViewProjectionMatrix * vantor_Position; } }\n"
			  "fragment { vec4 White() { return vec4(1.0); } }\n"
			  "technique "
			+ technique + " { pass { vertex = Flat; fragment = White; } }\n";
	}

	class EffectManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ASSERT_TRUE(m_Folder.IsStarted());
			m_Folder.Write("gfx/FX/plain.fx", TechniqueEffect("up"));
		}

		// Declared first, so the folder outlives the device and the manager, which are destroyed
		// before it.
		CGfxFolder m_Folder;
		CNullRenderDevice m_Device{SPresentParameters()};
		CEffectManager m_Manager;
	};
}

TEST_F(EffectManagerTest, TheSameKeyAnswersTheFirstIndexWithoutReading)
{
	const int index = m_Manager.LoadEffect("gfx/FX/plain.fx", "plain", &m_Device);
	// Indices start at 1, as 0 answers no effect.
	EXPECT_EQ(index, 1);
	// This file does not exist and would raise if it were opened, so the known key must answer
	// before any reading.
	EXPECT_EQ(m_Manager.LoadEffect("gfx/FX/not-there.fx", "plain", &m_Device), index);
	EXPECT_EQ(m_Manager.GetCount(), 1);
	EXPECT_EQ(m_Manager.GetEffect(0), nullptr);
	EXPECT_NE(m_Manager.GetEffect(index), nullptr);
}

TEST_F(EffectManagerTest, OneFileUnderTwoKeysCompilesTwice)
{
	const int first = m_Manager.LoadEffect("gfx/FX/plain.fx", "gfx/FX/plain.fx", &m_Device);
	// The same file spelt with backslashes. The new key alone is what earns it a second index and
	// an effect of its own.
	const int second = m_Manager.LoadEffect("gfx\\FX\\plain.fx", "linechart", &m_Device);
	EXPECT_EQ(second, first + 1);
	ASSERT_NE(m_Manager.GetEffect(second), nullptr);
	EXPECT_NE(m_Manager.GetEffect(first), m_Manager.GetEffect(second));
}

TEST_F(EffectManagerTest, TheSampleButtonEffectHasItsTechniquesAndParameters)
{
	CShaderEffect* effect = m_Manager.GetEffect(m_Manager.LoadEffect("gfx/FX/buttonstate.fx", "gfx/FX/buttonstate.fx", &m_Device));
	ASSERT_NE(effect, nullptr);
	for (const char* technique : {"up", "over", "down", "disable"})
		EXPECT_NE(effect->GetTechniqueByName(technique), 0) << technique;
	for (const char* parameter : {"tex0", "WorldViewProjectionMatrix", "vXOffset", "Color"})
		EXPECT_NE(effect->GetParameterByName(0, parameter), 0) << parameter;
}

TEST_F(EffectManagerTest, ABareIncludeIsReadBesideTheEffectFile)
{
	m_Folder.Write("gfx/FX/shared.fxh", "common { const float SHARED = 1.0; }\n");
	m_Folder.Write("gfx/FX/including.fx", TechniqueEffect("up", "#include \"shared.fxh\"\n"));
	// The file above the effect folder does exist, so the failure comes from the climbing path and
	// not from a missing file.
	m_Folder.Write("gfx/FX/climbing.fx", TechniqueEffect("up", "#include \"../secret.fxh\"\n"));
	m_Folder.Write("gfx/secret.fxh", "common { }\n");
	EXPECT_NE(m_Manager.GetEffect(m_Manager.LoadEffect("gfx/FX/including.fx", "including", &m_Device)), nullptr);
	CLogRecorderGuard log;
	EXPECT_EQ(m_Manager.GetEffect(m_Manager.LoadEffect("gfx/FX/climbing.fx", "climbing", &m_Device)), nullptr);
	ASSERT_EQ(log->m_Lines.size(), 1u);
	// The error names the line of the include, the second of the effect file.
	EXPECT_NE(log->m_Lines[0].m_Text.find("gfx/FX/climbing.fx(2)"), std::string::npos) << log->m_Lines[0].m_Text;
}

TEST_F(EffectManagerTest, AKeyAskedForBeforeItLoadsStillLoads)
{
	EXPECT_EQ(m_Manager.GetEffectByKey("later"), nullptr);
	const int index = m_Manager.LoadEffect("gfx/FX/plain.fx", "later", &m_Device);
	// The failed question must leave no entry behind, or the load would take it for a known key
	// and skip the file.
	EXPECT_EQ(index, 1);
	EXPECT_EQ(m_Manager.GetEffectByKey("later"), m_Manager.GetEffect(index));
	EXPECT_FALSE(m_Manager.ReloadEffect("never", &m_Device));
}

TEST_F(EffectManagerTest, ACompileErrorNamesFileAndLineAndLeavesNoEffect)
{
	// The unknown state stands on the fourth line, which the message must name.
	m_Folder.Write("gfx/FX/broken.fx", "parameters { mat4 M; }\n\ntechnique up\n{ pass { Shininess = 3; } }\n");
	CLogRecorderGuard log;
	const int index = m_Manager.LoadEffect("gfx/FX/broken.fx", "broken", &m_Device);
	// The failed key still takes an index, though no effect stands behind it.
	EXPECT_EQ(index, 1);
	EXPECT_EQ(m_Manager.GetEffect(index), nullptr);
	ASSERT_EQ(log->m_Lines.size(), 1u);
	EXPECT_EQ(log->m_Lines[0].m_Channel, static_cast<uint32_t>(LOG_VANTOR_ERROR));
	// Searching backwards from position 0 can match only at the start, so this tests the prefix.
	EXPECT_EQ(log->m_Lines[0].m_Text.rfind("D3DXCreateEffectFromFile failed for file: gfx/FX/broken.fx with error: gfx/FX/broken.fx(4): error: ", 0), 0u)
		<< log->m_Lines[0].m_Text;
	EXPECT_EQ(m_Manager.LoadEffect("gfx/FX/plain.fx", "broken", &m_Device), index) << "a failed key is not tried again";
}

TEST_F(EffectManagerTest, AFileTheFileSystemCannotOpenRaises)
{
	// A file that cannot be opened throws, unlike one that opens but fails to compile, which is
	// logged.
	EXPECT_THROW(m_Manager.LoadEffect("gfx/FX/absent.fx", "absent", &m_Device), CFileException);
}

TEST_F(EffectManagerTest, ReloadingABrokenFileKeepsTheOldEffect)
{
	const int index = m_Manager.LoadEffect("gfx/FX/plain.fx", "plain", &m_Device);
	CShaderEffect* effect = m_Manager.GetEffect(index);
	const EffectHandle up = effect->GetTechniqueByName("up");
	m_Folder.Write("gfx/FX/plain.fx", "technique up {");
	{
		// Keeps the expected error in a recorder for this block only.
		CLogRecorderGuard log;
		EXPECT_FALSE(m_Manager.ReloadEffect("plain", &m_Device));
	}
	// A failed reload leaves the effect and its handles as they were, so callers may go on using
	// them.
	EXPECT_EQ(m_Manager.GetEffect(index), effect);
	EXPECT_EQ(effect->GetTechniqueByName("up"), up);
	// The second text is cut down to its technique, so the parameters and functions are not
	// declared twice.
	m_Folder.Write("gfx/FX/plain.fx", TechniqueEffect("up") + TechniqueEffect("over").substr(TechniqueEffect("over").find("technique")));
	EXPECT_TRUE(m_Manager.ReloadEffect("plain", &m_Device));
	// A good reload changes the effect in place: the pointer and the old handle stay valid, and
	// the new technique can be found beside them.
	EXPECT_EQ(m_Manager.GetEffect(index), effect);
	EXPECT_EQ(effect->GetTechniqueByName("up"), up);
	EXPECT_NE(effect->GetTechniqueByName("over"), 0);
}
