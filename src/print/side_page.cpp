/*
 * Lays one side of the form into memory. Each line is rendered through a print head into a sink,
 * stripped of its line end and stored, while texts that did not fit gather in the page's cut list.
 */
#include "print/side_page.h"

#include "print/side_print.h"

namespace vedo {

namespace {

class PageOutput : public SideOutput {
  public:
    explicit PageOutput(SidePage& page) : page_(page) { head_.Attach(&sink_); }
    void BeginSide(int) override {}
    void Line(int side, int lineNumber, const FormLine& line) override {
        const std::size_t before = page_.cuts.size();
        line.Render(head_, lineNumber, &page_.cuts);
        // Render is not told the side, so the entries this line added, from `before` on, are
        // stamped here.
        for (std::size_t i = before; i < page_.cuts.size(); ++i) page_.cuts[i].side = side;
        head_.EndLine();
        head_.Flush();
        // Every item is cut to its room, so a line never runs past column 80: one line end.
        std::string& bytes = sink_.bytes;
        if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0)
            bytes.resize(bytes.size() - 2);
        page_.lines.push_back(std::move(bytes));
        // The string was moved from, so it is emptied before the next line reuses the sink.
        bytes.clear();
    }

  private:
    SidePage& page_;
    MemorySink sink_;
    Printer head_;
};

}  // namespace

SidePage LaySidePage(const Program& p, int side) {
    SidePage page;
    page.side = side == 2 ? 2 : 1;
    Report copy = p.report;
    PageOutput out(page);
    LaySide(page.side, copy, p, out);
    return page;
}

std::vector<CutText> TextsCutOnSide(const Program& p, int side) {
    return LaySidePage(p, side).cuts;
}

}  // namespace vedo
