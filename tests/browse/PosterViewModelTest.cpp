// What a poster cell reads from a section title, and the favourite mark across home sections.
#include "browse/home/HomeViewModels.h"
#include "core/json/JsonDecode.h"

#include <gtest/gtest.h>

using namespace lumo;

namespace {

using Details = Section::SectionData::SectionDataDetails;

// Checks what a poster cell reads from one section title record, and how a favourite change
// spreads across home sections. `details` turns a JSON record, written with single quotes so it
// fits inline in C++ text, into a SectionDataDetails. Each PosterCase row gives one record and the
// five answers the poster view model must give for it. The list test builds sections from such
// records and checks which titles `updateFavorite` marks.
Details details(const char *singleQuoted)
{
    QByteArray text(singleQuoted);
    // Every single quote becomes a double quote, so a record cannot contain a literal apostrophe.
    text.replace('\'', '"');
    json::DecodeError error;
    auto d = json::decode<Details>(text, &error);
    EXPECT_TRUE(d.has_value()) << error.toString().toStdString();
    // A record that fails to decode fails the test and yields a default record, so the checks that
    // follow still run.
    return d.value_or(Details{});
}

struct PosterCase {
    const char *name;
    const char *record;
    bool isFavorite;
    std::optional<QString> poster;
    bool labelHidden;
    QString label;
    qint64 id;
};

class PosterViewModelTest : public ::testing::TestWithParam<PosterCase> {};

TEST_P(PosterViewModelTest, AnswersTheFiveQuestionsOfTheCell)
{
    const PosterCase &c = GetParam();
    const SectionMovieDetailsViewModel vm(details(c.record));
    EXPECT_EQ(vm.isFavorite(), c.isFavorite);
    EXPECT_EQ(vm.posterURL() ? std::optional(vm.posterURL()->toString()) : std::nullopt, c.poster);
    EXPECT_EQ(vm.isLabelHidden(), c.labelHidden);
    EXPECT_EQ(vm.labelText(), c.label);
    EXPECT_EQ(vm.movieId(), c.id);
}

// "isFav":2 still counts as a favourite. A label with has_label 0 stays hidden but keeps its text.
// A poster value that is no address yields no URL.
INSTANTIATE_TEST_SUITE_P(Records, PosterViewModelTest,
    ::testing::Values(
        PosterCase{"Complete", "{'id':5,'isFav':1,'poster':'http://h/p.jpg','category':{'has_label':1,'label':'Dubbed'}}",
                   true, "http://h/p.jpg", false, "Dubbed", 5},
        PosterCase{"Empty", "{}", false, std::nullopt, true, "", 0},
        PosterCase{"FavouriteOtherThanOne", "{'id':1,'isFav':2}", true, std::nullopt, true, "", 1},
        PosterCase{"LabelSwitchedOff", "{'id':2,'category':{'has_label':0,'label':'X'}}", false, std::nullopt, true, "X", 2},
        PosterCase{"LabelOnWithoutText", "{'id':3,'category':{'has_label':1}}", false, std::nullopt, false, "", 3},
        PosterCase{"PosterThatIsNoAddress", "{'id':4,'poster':'not an address'}", false, std::nullopt, true, "", 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SectionListViewModel, FavouriteMarksTheFirstOccurrenceInEverySectionAndSkipsEmptyOnes)
{
    auto section = [](std::vector<Details> titles) {
        Section s;
        s.data = Section::SectionData{};
        s.data->data = std::move(titles);
        return s;
    };
    // Section 1 is the live TV placeholder, which has no titles.
    SectionListViewModel list({section({details("{'id':1}"), details("{'id':9}"), details("{'id':9}")}),
                               Section::liveTvPlaceholder(), section({details("{'id':9,'isFav':0}")}),
                               section({details("{'id':2}")})});
    // Two sections are marked: in section 0 only the first id 9 (index 1), and in section 2 its
    // explicit 0 turns to 1. Section 1 has no titles and section 3 has no 9.
    EXPECT_EQ(list.updateFavorite(9, true), 2);
    EXPECT_EQ(list.sections[0].titles()[1].isFav, 1);
    // The second 9 in section 0 is left without any mark.
    EXPECT_EQ(list.sections[0].titles()[2].isFav, std::nullopt);
    EXPECT_EQ(list.sections[2].titles()[0].isFav, 1);

    // A row made afresh sees the mark.
    EXPECT_TRUE(SectionViewModel(list.sections[2]).movieDetailsViewModel(0)->isFavorite());
    // The placeholder yields no poster model and a count of zero.
    EXPECT_EQ(SectionViewModel(list.sections[1]).movieDetailsViewModel(0), nullptr);
    EXPECT_EQ(SectionViewModel(list.sections[1]).count(), 0);
}

TEST(SliderViewModel, ItemWithoutPosterStillOpensItsTitle)
{
    // A default Slider gives no poster URL and id 0.
    SliderViewModel none{Slider{}};
    EXPECT_FALSE(none.posterURL());
    EXPECT_EQ(none.movieId(), 0);
    Slider s;
    s.id = 12;
    s.poster = QStringLiteral("http://h/s.jpg");
    s.background = QStringLiteral("http://h/bg.jpg");
    SliderViewModel vm{s};
    EXPECT_EQ(vm.posterURL()->toString(), "http://h/s.jpg");
    EXPECT_EQ(vm.movieId(), 12);
}

} // namespace
