// The fixture of pixel tests: a fresh headless render device of 256 x 256 pixels for each test, skipped with its reason where there is no OpenGL.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "HeadlessDevice.h"

class CPixelFixture : public ::testing::Test
{
protected:
	static constexpr uint32_t SIZE = 256;

	void SetUp() override
	{
		m_Headless = std::make_unique<CHeadlessDevice>(SIZE, SIZE);
		if (!m_Headless->IsReady())
			GTEST_SKIP() << "No headless OpenGL: " << m_Headless->GetError();
	}

	void TearDown() override { m_Headless.reset(); }

	CRenderDevice& Device() { return m_Headless->Device(); }
	CHeadlessDevice& Headless() { return *m_Headless; }
	CPixelImage ReadBack() { return m_Headless->ReadBack(); }

private:
	std::unique_ptr<CHeadlessDevice> m_Headless;
};
