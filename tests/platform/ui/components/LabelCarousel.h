#pragma once

// A phone-wide carousel of 300 x 200 labels 10 apart, on the test clock. Each label shows `prefix`
// and its item number; `made` counts the labels the provider had to create rather than reuse.

#include "platform/queue/ManualScheduler.h"
#include "platform/ui/components/CarouselView.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

namespace lumo::test {

class LabelCarousel : public ::testing::Test {
protected:
    void SetUp() override
    {
        carousel.resize(390, 220);
        carousel.setItemSize(QSize(300, 200));
        carousel.setInteritemSpacing(10);
        carousel.setCellProvider([this](int index, QWidget *reusable) {
            auto *label = qobject_cast<QLabel *>(reusable);
            if (!label) {
                label = new QLabel;
                ++made;
            }
            label->setText(prefix + QString::number(index));
            return label;
        });
    }

    lumo::ManualScheduler clock;
    ui::CarouselView carousel;
    QString prefix;
    int made = 0;
};

} // namespace lumo::test
