#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountCenterCellDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class CacheSizeWalk;
class Label;
class Switch;
class TableView;

// The More screen ("更多"): the scanner, the Wi-Fi-only picture setting, the message reminder, the size of the
// cache folder with its clearing, the notices, the service phone and e-mail, and the about page with the
// client's version, as ten one-row sections (spacers first and last). Pushed from the account centre, or
// presented from the sign-in screen as the root of its own stack ("取消" closes that whole stack).
class MoreController : public ViewController,
                       public TableViewDataSource,
                       public TableViewDelegate,
                       public AccountCenterCellDelegate {
public:
    MoreController();
    ~MoreController() override;
    std::string className() const override { return "MoreController"; }

    // Presented from the sign-in screen (as the root of its own stack).
    bool isFromLogin() const { return isFromLogin_; }
    void setIsFromLogin(bool v) { isFromLogin_ = v; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Switch>& noPicSwitch() const { return noPicSwitch_; }
    const std::shared_ptr<Switch>& messageTipSwitch() const { return messageTipSwitch_; }
    const std::shared_ptr<Label>& cachesizeLabel() const { return cachesizeLabel_; }
    const std::shared_ptr<Label>& mobileLabel() const { return mobileLabel_; }
    const std::shared_ptr<Label>& emailLabel() const { return emailLabel_; }
    const std::shared_ptr<Label>& versionLabel() const { return versionLabel_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Closes the presented stack (the "取消" button when opened from the sign-in screen).
    void back();
    void initMyView();
    // The Wi-Fi-only switch: stores "1" when on, "0" when off.
    void isNoPic();
    // The message switch: its state is read; nothing is stored.
    void messageSet();
    // Starts measuring the cache folder on a thread of its own; each running sum reaches the label on the
    // main loop while the screen lives.
    void cleanCach();
    // Removes everything below the cache folder (the folder stays), on the main thread.
    void clearCache();
    // The walks started so far that are still held (one per appearance, until the screen goes).
    const std::vector<std::unique_ptr<CacheSizeWalk>>& sizeWalks() const { return sizeWalks_; }

    // Bytes of one item, 0 when it is missing; mebibytes of everything below a folder, 0 when it is missing.
    static std::int64_t fileSizeAtPath(const std::string& path);
    static float folderSizeAtPath(const std::string& path);

    void goItemDetail(const std::string& rowStr) override;

    int numberOfSectionsInTableView(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override { return section >= 0 ? 1 : 0; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForFooterInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForFooterInSection(TableView&, int section) override;

private:
    void showCacheSize(std::uint64_t bytes);

    bool isFromLogin_ = false;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<Switch> noPicSwitch_;
    std::shared_ptr<Switch> messageTipSwitch_;
    std::shared_ptr<Label> cachesizeLabel_;
    std::shared_ptr<Label> mobileLabel_;
    std::shared_ptr<Label> emailLabel_;
    std::shared_ptr<Label> versionLabel_;
    std::vector<std::unique_ptr<CacheSizeWalk>> sizeWalks_;
};

}  // namespace norvi
