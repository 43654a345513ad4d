// Data sources and data links: the notices that navigators and controls
// rely on, in the order they rely on them.
#include "dbfixture.h"

#include "db/datalink.h"
#include "db/datasource.h"
#include "rtl/exceptions.h"

using namespace vey;

namespace {

class RecordingLink : public TDataLink {
public:
    QStringList log;
    void ActiveChanged() override { log << QStringLiteral("active=%1").arg(Active()); }
    void EditingChanged() override { log << QStringLiteral("editing=%1").arg(Editing()); }
    void DataSetChanged() override {
        TDataSet* ds = DataSet();
        log << QStringLiteral("changed bof=%1 eof=%2").arg(ds && ds->Bof()).arg(ds && ds->Eof());
    }
    void RecordChanged(TField* field) override { log << QStringLiteral("record %1").arg(field ? field->FieldName() : QStringLiteral("-")); }
    QStringList take() {
        QStringList out = log;
        log.clear();
        return out;
    }
};

}  // namespace

class Link : public DbTest {};

TEST_P(Link, BindingStateChangesAndMovesReachTheLinkInOrder) {
    addCodes({QStringLiteral("AA"), QStringLiteral("BB")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    TDataSource source;
    QStringList sourceLog;
    source.OnStateChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &source);
        sourceLog << QStringLiteral("state %1").arg(source.State());
    };
    source.OnDataChange = [&](QObject*, TField* f) { sourceLog << QStringLiteral("data %1").arg(f ? f->FieldName() : QStringLiteral("-")); };
    RecordingLink link;
    link.SetDataSource(&source);
    EXPECT_FALSE(link.Active());
    source.SetDataSet(t.get());
    EXPECT_TRUE(link.take().isEmpty());  // still inactive

    t->Open();
    EXPECT_EQ(link.take(), (QStringList{QStringLiteral("active=1"), QStringLiteral("changed bof=1 eof=0")}));
    EXPECT_EQ(sourceLog, (QStringList{QStringLiteral("state 1"), QStringLiteral("data -")}));
    sourceLog.clear();

    t->Next();
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("changed bof=0 eof=0")});
    t->Next();  // past the last: EOF and a notice
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("changed bof=0 eof=1")});
    t->Next();  // already at EOF: nothing moves, nothing is said
    EXPECT_TRUE(link.take().isEmpty());

    t->Edit();
    EXPECT_EQ(link.take(), (QStringList{QStringLiteral("editing=1"), QStringLiteral("record -")}));
    t->FieldByName(QStringLiteral("SOURCE_DESC"))->SetAsString(QStringLiteral("x"));
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("record SOURCE_DESC")});
    EXPECT_EQ(sourceLog.last(), QStringLiteral("data SOURCE_DESC"));

    // Closing while editing: first the activity, then the editing notice.
    t->Close();
    EXPECT_EQ(link.take(), (QStringList{QStringLiteral("active=0"), QStringLiteral("editing=0")}));
    EXPECT_EQ(source.State(), dsInactive);

    // A disabled source is inactive for its links.
    t->Open();
    link.take();
    source.SetEnabled(false);
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("active=0")});
    source.SetEnabled(true);
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("active=1")});

    // Set-key counts as editing; a read-only link never edits.
    t->SetKey();
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("editing=1")});
    t->Cancel();
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("editing=0")});
    link.SetReadOnly(true);
    t->Edit();
    EXPECT_FALSE(link.Editing());
    t->Cancel();
    link.take();

    // Rebinding leaves the old source's notices behind.
    TDataSource other;
    link.SetDataSource(&other);
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("active=0")});
    t->Next();
    EXPECT_TRUE(link.take().isEmpty());
}

TEST_P(Link, DisabledControlsHearNothingUntilTheLastEnable) {
    addCodes({QStringLiteral("AA"), QStringLiteral("AB"), QStringLiteral("AC")});
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    TDataSource source;
    source.SetDataSet(t.get());
    RecordingLink link;
    link.SetDataSource(&source);
    t->Open();
    link.take();
    t->DisableControls();
    t->DisableControls();
    t->First();
    t->SetKey();
    t->FieldByName(QStringLiteral("SOURCE_CODE"))->SetAsString(QStringLiteral("AB"));
    t->GotoNearest();
    t->EnableControls();
    EXPECT_TRUE(link.take().isEmpty());
    EXPECT_TRUE(t->ControlsDisabled());
    t->EnableControls();
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("changed bof=0 eof=0")});
    // A close reaches the controls even while they are disabled.
    t->DisableControls();
    t->Close();
    EXPECT_EQ(link.take(), QStringList{QStringLiteral("active=0")});
    t->EnableControls();
}

TEST_P(Link, DestroyingTheSourceOrTheDataSetUnbinds) {
    auto db = connect(QStringLiteral("DB"));
    auto t = sourceTable(QStringLiteral("DB"));
    auto source = std::make_unique<TDataSource>();
    source->setProperty("DataSet", QVariant::fromValue<QObject*>(t.get()));
    ASSERT_EQ(source->DataSet(), t.get());
    RecordingLink link;
    link.SetDataSource(source.get());
    t->Open();
    EXPECT_TRUE(link.Active());
    link.take();
    t.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    source.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Engines, Link, ::testing::Values(EngineKind::Sqlite, EngineKind::Postgres), engineName);
